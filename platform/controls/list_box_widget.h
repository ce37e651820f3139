// SPDX-License-Identifier: MIT
// ListBoxWidget: the list widget behind TListBox, held to a standard
// single-selection list: a click on a line, or a move with the keys,
// highlights that line, and once a line is highlighted one always is.
#pragma once

#include <QListWidget>

class ListBoxWidget final : public QListWidget {
 public:
  explicit ListBoxWidget(QWidget* parent = nullptr) : QListWidget(parent) {}

 protected:
  QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                       const QEvent* event) const override;
};
