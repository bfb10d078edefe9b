#ifndef TABLECOLUMNMOVE_H
#define TABLECOLUMNMOVE_H

#include <QList>

// Moves one column within a list of cells or headers (anything with x, width and columnIndex),
// shifting the columns it passes so the coordinates stay consecutive.
template <typename T>
void moveTableColumn(QList<T *> &items, int from, int to)
{
    if (to < 0 || from < 0 || from >= items.size() || to >= items.size() || from == to)
        return;
    T *moved = items.at(from);
    if (to < from) {
        moved->x = items.at(to)->x;
        moved->columnIndex = items.at(to)->columnIndex;
        for (int i = to; i < from; ++i) {
            items.at(i)->x += moved->width;
            items.at(i)->columnIndex += 1;
        }
    } else {
        for (int i = from + 1; i <= to; ++i) {
            items.at(i)->x -= moved->width;
            items.at(i)->columnIndex -= 1;
        }
        moved->columnIndex = to;
        moved->x = items.at(to)->x + items.at(to)->width;
    }
    items.move(from, to);
}

#endif
