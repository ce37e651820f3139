// SPDX-License-Identifier: MIT
#include "platform/controls/list_box.h"

#include "platform/controls/list_box_widget.h"

// TListBox creates a ListBoxWidget, hands it to SetWidget and fixes its behaviour once: single
// selection, no horizontal scroll bar, no eliding and no word wrap, so long lines are cut at the
// edge. Items and SetItems copy rows between std::string and the widget's items. ItemIndex reads
// the widget's selection. Font and colour changes both end in ApplyColorsToWidget.
TListBox::TListBox(TComponent* owner) : TWinControl(owner), list_(new ListBoxWidget) {
  SetWidget(list_);
  list_->setFocusPolicy(Qt::StrongFocus);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list_->setTextElideMode(Qt::ElideNone);
  list_->setWordWrap(false);
  // Rows all share one height, which lets the view size every row alike without measuring each
  // item.
  list_->setUniformItemSizes(true);
  // A sunken 2-pixel edge, drawn the same whatever the desktop's style.
  list_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  list_->setLineWidth(2);
  SetColor(clWindow);
}

std::vector<std::string> TListBox::Items() const {
  std::vector<std::string> items;
  for (int row = 0; row < list_->count(); ++row) {
    items.push_back(list_->item(row)->text().toStdString());
  }
  return items;
}

void TListBox::SetItems(const std::vector<std::string>& items) {
  list_->clear();
  for (const auto& item : items) list_->addItem(QString::fromStdString(item));
  // After a reload no row is current, so a freshly filled list starts with nothing highlighted and
  // ItemIndex gives -1.
  list_->setCurrentRow(-1);
}

int TListBox::ItemIndex() const {
  const auto selected = list_->selectedItems();
  // Single selection allows at most one selected item; with none, the result is -1.
  return selected.isEmpty() ? -1 : list_->row(selected.first());
}

void TListBox::FontChanged() {
  TWinControl::FontChanged();
  ApplyColorsToWidget();
}

void TListBox::ColorChanged() { ApplyColorsToWidget(); }

const PropertyTable& TListBox::Properties() const {
  using P = PropertiesOf<TListBox>;
  static const Property own[] = {
      P::StringList("Items.Strings", &TListBox::SetItems),
      // Kept for owner-drawn lists; standard rows follow the font instead.
      P::Integer("ItemHeight", &TListBox::itemHeight_),
  };
  // Find looks through these entries first, then through TWinControl's.
  static const PropertyTable table(&TWinControl::Properties(), own);
  return table;
}
