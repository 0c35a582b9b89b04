#pragma once

#include <QListWidget>

// The result list: single text lines kept in the order they are added, one selectable at a time.
class ListBox : public QListWidget
{
    Q_OBJECT
public:
    explicit ListBox(QWidget *parent);

    // Lays out lines added since the last paint and paints the list before returning, while a
    // query holds the event loop.
    void repaintNow();
};
