#pragma once

#include "records/LocalRegister.h"

#include <QWidget>
#include <vector>

// The periods the chart of a result set shows: its registrations by year of their registration
// date, or by month where they fall in fewer than three years.
std::vector<PeriodCount> ChartPeriodsOf(LocalRegister &local, const SearchCriteria &criteria);

// A small bar chart of the result set's registrations by period, drawn beside the table: a holder's
// activity over time at a glance. Each bar's count shows in its tooltip and in the accessible text.
class RegistrationChart : public QWidget
{
    Q_OBJECT

public:
    explicit RegistrationChart(QWidget *parent = nullptr);

    void SetPeriods(std::vector<PeriodCount> periods);
    const std::vector<PeriodCount> &Periods() const { return m_periods; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;

private:
    // The bar's rectangle of the period at the place, in the chart's area.
    QRectF BarRect(int place, const QRectF &area, qint64 most) const;
    QRectF ChartArea() const;

    std::vector<PeriodCount> m_periods;
};
