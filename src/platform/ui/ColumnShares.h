#pragma once
// Columns of a list view that share its width by fixed per cents, taken
// from the list as it is laid out and again whenever it changes size (the
// width a list has before it is shown is not the one the user sees), and
// the grid lines a report list draws between its rows and columns.
#include <vector>

class QPainter;
class QRect;
class QTreeWidget;

namespace platform {

// Column k takes percents[k] of the list's client width (whole pixels); a
// share above 100 makes a column wider than the list. Calling it again (the
// list's columns made anew) replaces the shares.
void KeepColumnShares(QTreeWidget& list, std::vector<int> percents);

// The list is made at least as wide as lets each column's share show its
// heading and its widest text, up to most of the screen's width (its shares
// set before). Called again when the rows change.
void WidenForContents(QTreeWidget& list);

// Every column of the list the same share of its width (a third each of
// three columns, a quarter each of four).
void KeepEvenColumnShares(QTreeWidget& list);

// The list draws a grid: a line at the right and at the bottom of every cell.
void ShowGridLines(QTreeWidget& list);
// The grid lines of one cell, for lists that paint their own cells.
void DrawCellGridLines(QPainter& painter, const QRect& cell);

}  // namespace platform
