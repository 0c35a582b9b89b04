#pragma once

#include <QLineEdit>

class QLabel;

// A one-line edit with its caption above it: left edges aligned, 3 pixels between the caption's
// bottom and the edit's top. The caption belongs to the edit but lies in the edit's parent, and
// takes no focus.
class LabeledEdit : public QLineEdit
{
    Q_OBJECT
public:
    LabeledEdit(const QString &caption, QWidget *parent);

    QLabel *editLabel() const { return m_label; }

    // Places the edit at its rectangle and its caption, of the given size, above it.
    void place(const QRect &editRect, const QSize &labelSize);

protected:
    void moveEvent(QMoveEvent *event) override;

private:
    void placeLabel();

    QLabel *m_label;
};
