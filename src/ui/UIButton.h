#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/EventHandlers.h"
#include "engine/Image.h"
#include "engine/ObjectRef.h"
#include "engine/Text.h"

// The effect number a UIButton gives its material ("_type" of the shader "UI/Button").
enum class eBtnEffectTpye { None = 0, Light = 1, Dark = 2, Gray = 3 };

// A press and gray look for any image, by giving the image a material of the shader
// "UI/Button" with the effect as its "_type": light while pressed (and when the pointer comes
// back while still pressed), none otherwise; gray while SetGray(true) holds, whatever the
// pointer does. Every effect change makes a new material.
class UIButton : public engine::Component,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler,
                 public engine::IPointerEnterHandler,
                 public engine::IPointerExitHandler {
 public:
  // The UIButton on `go`, added when there is none, started at once if it has not yet.
  static UIButton* Get(engine::SceneObject* go);

  // Start-up: the image of the object and the first label among its children, unless set.
  void Start() override;
  void SetText(const std::string& text);
  void SetGray(bool bGray);
  // Throws std::logic_error when there is no image to change (scripts attach it to images).
  void SetShader(eBtnEffectTpye type);

  void OnPointerDown(engine::PointerEventData& data) override;
  void OnPointerUp(engine::PointerEventData& data) override;
  void OnPointerEnter(engine::PointerEventData& data) override;
  void OnPointerExit(engine::PointerEventData& data) override;

  engine::Component* CloneInto(engine::SceneObject& target, engine::CloneMap& map) const override;

  engine::ObjectRef<engine::Image> m_image;
  engine::ObjectRef<engine::Text> m_text;
  bool m_gray = false;
  bool m_init = false;
  bool m_pressed = false;

 private:
  // The pointer's effects skip an image that is not there rather than fail every event.
  void PointerEffect(eBtnEffectTpye type);
};
