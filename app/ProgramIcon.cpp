#include "app/ProgramIcon.h"

#include <QPainter>
#include <QPixmap>

namespace
{
QPixmap IconPixmap(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 32.0, size / 32.0);
    // The register page with its rows.
    painter.setPen(QPen(QColor(0x17, 0x65, 0x6a), 1.5));
    painter.setBrush(QColor(0xf4, 0xf7, 0xf7));
    painter.drawRoundedRect(QRectF(4, 2, 19, 25), 2, 2);
    painter.setPen(QPen(QColor(0x24, 0xa1, 0x9b), 2));
    for (const int y : { 8, 13, 18 })
        painter.drawLine(QPointF(8, y), QPointF(19, y));
    // The magnifying glass over its lower right corner.
    painter.setPen(QPen(QColor(0x12, 0x30, 0x2f), 3, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(24, 24), QPointF(29.5, 29.5));
    painter.setPen(QPen(QColor(0x17, 0x65, 0x6a), 2));
    painter.setBrush(QColor(0x24, 0xa1, 0x9b, 0x90));
    painter.drawEllipse(QPointF(20, 20), 6, 6);
    return pixmap;
}
} // namespace

QIcon ProgramIcon()
{
    QIcon icon;
    for (const int size : { 16, 24, 32, 48, 64 })
        icon.addPixmap(IconPixmap(size));
    return icon;
}
