// SPDX-License-Identifier: MIT
#include "platform/controls/list_box_widget.h"

// Qt's single selection lets Ctrl (with a click or Space) take the highlight
// off the highlighted line, and a click where there is no line clear it. A
// standard list does neither: a click elsewhere changes nothing.
QItemSelectionModel::SelectionFlags ListBoxWidget::selectionCommand(const QModelIndex& index,
                                                                    const QEvent* event) const {
  if (!index.isValid()) return QItemSelectionModel::NoUpdate;
  const QItemSelectionModel::SelectionFlags command = QListWidget::selectionCommand(index, event);
  if (command.testFlag(QItemSelectionModel::Deselect)) return QItemSelectionModel::NoUpdate;
  return command;
}
