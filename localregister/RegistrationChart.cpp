#include "localregister/RegistrationChart.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

namespace
{

constexpr int YearLength = 4;
constexpr int MonthLength = 7;
constexpr int FewestYears = 3;

} // namespace

std::vector<PeriodCount> ChartPeriodsOf(LocalRegister &local, const SearchCriteria &criteria)
{
    std::vector<PeriodCount> years = local.CountByPeriod(criteria, YearLength);
    if (years.empty() || years.size() >= FewestYears)
        return years;
    return local.CountByPeriod(criteria, MonthLength);
}

RegistrationChart::RegistrationChart(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("RegistrationChart"));
    setAccessibleName(tr("Registrations by period"));
    setMinimumHeight(fontMetrics().height() * 6);
}

void RegistrationChart::SetPeriods(std::vector<PeriodCount> periods)
{
    m_periods = std::move(periods);
    QStringList described;
    for (const PeriodCount &count : m_periods)
        described << tr("%1: %L2").arg(count.period).arg(count.registrations);
    setAccessibleDescription(described.join(QStringLiteral("; ")));
    update();
}

QSize RegistrationChart::sizeHint() const
{
    return { fontMetrics().averageCharWidth() * 40, fontMetrics().height() * 8 };
}

QRectF RegistrationChart::ChartArea() const
{
    const qreal line = fontMetrics().height();
    return QRectF(rect()).adjusted(4, line + 4, -4, -line - 4);
}

QRectF RegistrationChart::BarRect(int place, const QRectF &area, qint64 most) const
{
    const qreal slot = area.width() / qreal(m_periods.size());
    const qreal height = most > 0 ? area.height() * qreal(m_periods[place].registrations) / qreal(most) : 0;
    return { area.left() + slot * place + slot * 0.1, area.bottom() - height, slot * 0.8, height };
}

void RegistrationChart::paintEvent(QPaintEvent * /*event*/)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().base());
    if (m_periods.empty()) {
        painter.setPen(palette().color(QPalette::PlaceholderText));
        painter.drawText(rect(), Qt::AlignCenter, tr("No registration dates"));
        return;
    }
    const QRectF area = ChartArea();
    qint64 most = 0;
    for (const PeriodCount &count : m_periods)
        most = std::max(most, count.registrations);
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(
        QRectF(rect()).adjusted(4, 2, -4, 0), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("%L1").arg(most));
    // As many labels as fit below the bars, evenly spread.
    const qreal labelWidth = fontMetrics().horizontalAdvance(m_periods.front().period) + 8;
    const int every = std::max(1, int(labelWidth * qreal(m_periods.size()) / std::max<qreal>(area.width(), 1)) + 1);
    for (int place = 0; place < int(m_periods.size()); ++place) {
        const QRectF bar = BarRect(place, area, most);
        painter.fillRect(bar, palette().highlight());
        if (place % every == 0)
            painter.drawText(
                QRectF(bar.center().x() - labelWidth / 2, area.bottom() + 2, labelWidth, fontMetrics().height()),
                Qt::AlignHCenter | Qt::AlignTop, m_periods[place].period);
    }
}

bool RegistrationChart::event(QEvent *event)
{
    if (event->type() != QEvent::ToolTip || m_periods.empty())
        return QWidget::event(event);
    const auto *help = static_cast<QHelpEvent *>(event);
    const QRectF area = ChartArea();
    const int place = int((help->pos().x() - area.left()) * qreal(m_periods.size()) / std::max<qreal>(area.width(), 1));
    if (place >= 0 && place < int(m_periods.size()))
        QToolTip::showText(help->globalPos(),
            tr("%1: %L2 registrations").arg(m_periods[place].period).arg(m_periods[place].registrations), this);
    else
        QToolTip::hideText();
    return true;
}
