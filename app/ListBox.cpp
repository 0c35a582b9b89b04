#include "app/ListBox.h"

ListBox::ListBox(QWidget *parent)
    : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSortingEnabled(false);
    setUniformItemSizes(true);
}

void ListBox::repaintNow()
{
    executeDelayedItemsLayout();
    repaint();
}
