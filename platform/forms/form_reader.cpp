// SPDX-License-Identifier: MIT
#include "platform/forms/form_reader.h"

#include <QFile>

#include "platform/core/exceptions.h"
#include "platform/forms/class_registry.h"
#include "platform/forms/form.h"
#include "platform/streams/object_stream_reader.h"
#include "platform/streams/read_error.h"

namespace {

class FormContext final : public PropertyContext {
 public:
  explicit FormContext(TForm& form) : form_(form) {}
  TNotifyEvent ResolveEvent(std::string_view methodName) const override {
    TNotifyEvent handler = form_.MethodAddress(methodName);
    if (!handler) {
      throw EReadError("Invalid property value: no method " + std::string(methodName));
    }
    return handler;
  }

 private:
  TForm& form_;
};

void ApplyProperties(TControl& control, const FormObject& object, const PropertyContext& context) {
  const PropertyTable& table = control.Properties();
  for (const FormProperty& property : object.properties) {
    const Property* setting = table.Find(property.name);
    if (!setting) {
      ThrowPropertyReadError(object.name, property.name,
                             "Property " + property.name + " does not exist");
    }
    try {
      setting->Apply(control, property.value, context);
    } catch (const Exception& e) {
      ThrowPropertyReadError(object.name, property.name, e.Message());
    }
  }
}

void CreateChildren(TForm& form, TWinControl& parent, const FormObject& object,
                    const PropertyContext& context) {
  for (const FormObject& child : object.children) {
    const ControlFactory factory = FindControlClass(child.className);
    if (!factory) throw EClassNotFound("Class " + child.className + " not found");
    if (form.FindComponent(child.name)) {
      ThrowPropertyReadError(child.name, "", "A component named " + child.name + " already exists");
    }
    TControl* control = factory(&form);
    control->BeginLoading();
    control->SetName(child.name);
    control->SetParent(&parent);
    ApplyProperties(*control, child, context);
    if (!child.children.empty()) {
      auto* container = dynamic_cast<TWinControl*>(control);
      if (!container) ThrowPropertyReadError(child.name, "", "Control cannot hold other controls");
      CreateChildren(form, *container, child, context);
    }
  }
}

}  // namespace

std::string FormResourcePath(const char* className) { return std::string(":/forms/") + className; }

void ApplyFormObject(TForm& form, const FormObject& root) {
  if (root.className != form.ClassName()) {
    throw EReadError("Error reading " + root.name + ": the description is of class " +
                     root.className + ", not " + form.ClassName());
  }
  form.BeginLoading();
  form.SetName(root.name);
  const FormContext context(form);
  ApplyProperties(form, root, context);
  CreateChildren(form, form, root, context);
  FieldBinder binder(form);
  form.BindFields(binder);
}

void ReadFormDescription(TForm& form, std::span<const std::uint8_t> stream) {
  ApplyFormObject(form, ReadFormStream(stream));
}

void LoadFormDescription(TForm& form) {
  QFile resource(QString::fromStdString(FormResourcePath(form.ClassName())));
  if (!resource.open(QIODevice::ReadOnly)) {
    throw EReadError(std::string("Resource ") + form.ClassName() + " not found");
  }
  const QByteArray bytes = resource.readAll();
  ReadFormDescription(form, std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                      static_cast<std::size_t>(bytes.size())));
}
