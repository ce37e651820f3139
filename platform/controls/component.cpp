// SPDX-License-Identifier: MIT
#include "platform/controls/component.h"

#include <algorithm>

TComponent::TComponent(TComponent* owner) : owner_(owner) {
  if (owner_) owner_->Insert(this);
}

// Deletes from the back, last created first; each deleted child's destructor calls Remove on this
// owner and shrinks the list, so the loop ends.
TComponent::~TComponent() {
  while (!components_.empty()) {
    TComponent* last = components_.back();
    delete last;  // its destructor removes it from the list
  }
  if (owner_) owner_->Remove(this);
}

void TComponent::Remove(TComponent* component) {
  const auto it = std::find(components_.begin(), components_.end(), component);
  if (it != components_.end()) components_.erase(it);
}

// Looks only at components owned directly, not at theirs; the first match wins.
TComponent* TComponent::FindComponent(const std::string& name) const {
  for (TComponent* component : components_) {
    if (component->Name() == name) return component;
  }
  return nullptr;
}
