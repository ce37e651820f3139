// SPDX-License-Identifier: MIT
// TComponent: the root of everything the window description creates. A
// component has a name and an owner; the owner destroys what it owns, last
// created first, so a window takes its controls with it.
#pragma once

#include <string>
#include <vector>

class TComponent {
 public:
  explicit TComponent(TComponent* owner);
  virtual ~TComponent();

  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) {
    name_ = std::move(name);
    NameChanged();
  }

  TComponent* Owner() const { return owner_; }
  const std::vector<TComponent*>& Components() const { return components_; }
  TComponent* FindComponent(const std::string& name) const;

  // The class name as the window description spells it.
  virtual const char* ClassName() const { return "TComponent"; }

 protected:
  virtual void NameChanged() {}

 private:
  void Insert(TComponent* component) { components_.push_back(component); }
  void Remove(TComponent* component);

  std::string name_;
  TComponent* owner_;
  std::vector<TComponent*> components_;
};
