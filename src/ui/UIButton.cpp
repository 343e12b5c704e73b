/*
 * Finds a button's image and label, and changes its look by giving the image a fresh material. Get
 * or Start fills m_image and m_text first. The pointer handlers keep m_pressed and go through
 * PointerEffect, which skips a missing image; SetGray calls SetShader directly, so there a missing
 * image throws. m_gray ties the two paths together: while it is set, SetShader drops the pointer's
 * effects.
 */
#include "ui/UIButton.h"

#include <memory>
#include <stdexcept>

#include "engine/Instantiate.h"
#include "engine/Material.h"
#include "engine/SceneObject.h"
#include "engine/Shader.h"

namespace {
// Depth first in child order: a child's own label, then the labels below that child, then the next
// child. A label on `o` itself is not considered.
engine::Text* FirstLabelBelow(const engine::SceneObject& o) {
  for (const engine::SceneObject* child : o.children()) {
    if (auto* t = child->GetComponent<engine::Text>()) return t;
    if (auto* t = FirstLabelBelow(*child)) return t;
  }
  return nullptr;
}
}  // namespace

UIButton* UIButton::Get(engine::SceneObject* go) {
  if (go == nullptr) return nullptr;
  UIButton* b = go->GetComponent<UIButton>();
  if (b == nullptr) b = &go->AddComponent<UIButton>();
  // Started here so that the image and label are already looked up when the caller gets the
  // button.
  if (!b->m_init) b->Start();
  return b;
}

void UIButton::Start() {
  m_init = true;
  if (!m_image) m_image = engine::ObjectRef<engine::Image>(sceneObject().GetComponent<engine::Image>());
  if (!m_text) m_text = engine::ObjectRef<engine::Text>(FirstLabelBelow(sceneObject()));
}

void UIButton::SetText(const std::string& text) {
  if (!m_text) throw std::logic_error("UIButton: no label to set the text of");
  m_text->SetText(text);
}

void UIButton::SetGray(bool bGray) {
  m_gray = bGray;
  SetShader(bGray ? eBtnEffectTpye::Gray : eBtnEffectTpye::None);
}

void UIButton::SetShader(eBtnEffectTpye type) {
  engine::Image* image = m_image.get();
  if (image == nullptr) throw std::logic_error("UIButton: no image to show the effect on");
  if (!image->material()) return;
  if (type != eBtnEffectTpye::Gray && m_gray) return;  // the gray look wins over the pointer's
  auto material = std::make_shared<engine::Material>(engine::Shader::Find("UI/Button"));
  material->SetInt("_type", static_cast<int>(type));
  image->SetMaterial(std::move(material));
}

void UIButton::PointerEffect(eBtnEffectTpye type) {
  if (m_image) SetShader(type);
}

void UIButton::OnPointerDown(engine::PointerEventData&) {
  m_pressed = true;
  PointerEffect(eBtnEffectTpye::Light);
}

void UIButton::OnPointerUp(engine::PointerEventData&) {
  m_pressed = false;
  PointerEffect(eBtnEffectTpye::None);
}

void UIButton::OnPointerEnter(engine::PointerEventData&) {
  PointerEffect(m_pressed ? eBtnEffectTpye::Light : eBtnEffectTpye::None);
}

void UIButton::OnPointerExit(engine::PointerEventData&) { PointerEffect(eBtnEffectTpye::None); }

engine::Component* UIButton::CloneInto(engine::SceneObject& target, engine::CloneMap& map) const {
  UIButton& copy = target.AddComponent<UIButton>();
  copy.m_gray = m_gray;
  engine::Image* image = m_image.get();
  engine::Text* text = m_text.get();
  // The image and label may be copied after this component, so the lookup waits until the map runs
  // it. m_init is not copied, so the copy still has its own Start, which fills only references
  // that are empty.
  map.Later([&copy, image, text, &map] {
    copy.m_image = engine::ObjectRef<engine::Image>(map.Find(image));
    copy.m_text = engine::ObjectRef<engine::Text>(map.Find(text));
  });
  return &copy;
}
