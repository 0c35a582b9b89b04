#include "app/LabeledEdit.h"

#include <QLabel>

namespace
{
constexpr int LabelSpacing = 3;
}

LabeledEdit::LabeledEdit(const QString &caption, QWidget *parent)
    : QLineEdit(parent)
    , m_label(new QLabel(caption, parent))
{
    m_label->setFocusPolicy(Qt::NoFocus);
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_label->setBuddy(this);
}

void LabeledEdit::place(const QRect &editRect, const QSize &labelSize)
{
    m_label->resize(labelSize);
    setGeometry(editRect);
    placeLabel();
}

void LabeledEdit::moveEvent(QMoveEvent *event)
{
    QLineEdit::moveEvent(event);
    placeLabel();
}

void LabeledEdit::placeLabel()
{
    m_label->move(x(), y() - m_label->height() - LabelSpacing);
}
