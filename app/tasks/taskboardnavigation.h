#pragma once

#include <QList>

// A card's place on the board: the column it stands in and its row there.
struct TaskBoardPlace {
    int column = -1;
    int row = -1;

    [[nodiscard]] bool isValid() const { return column >= 0 && row >= 0; }
    friend bool operator==(const TaskBoardPlace &, const TaskBoardPlace &) = default;
};

// Which card the keys go to on a board whose columns hold these many cards.
namespace TaskBoardNavigation {
// The card an arrow key leads to: up and down within the column, stopping at its ends; left and
// right to the nearest column that holds cards, at the same row or at its last card when it is
// shorter. From no card, every arrow leads to the first card. Where no card lies that way, the
// card stays where it is.
[[nodiscard]] TaskBoardPlace step(const QList<int> &counts, const TaskBoardPlace &from, int columns, int rows);
// The card that takes the keys when the one at `left` has gone: the card now at its row in its
// column (the one after it, or the column's last), else the same row of the nearest column that
// holds cards, the right one first. No place on an empty board.
[[nodiscard]] TaskBoardPlace successor(const QList<int> &counts, const TaskBoardPlace &left);
} // namespace TaskBoardNavigation
