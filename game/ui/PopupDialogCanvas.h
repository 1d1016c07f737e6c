/*
 * Declares the singleton dialog that callers open with a text and that closes by its button or by
 * Hide.
 */
#pragma once

#include <string>

#include "engine/content/FieldsFwd.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/Singleton.h"

// The one-line message box ("No Internet!", "No Video!").
class PopupDialogCanvas : public Singleton<PopupDialogCanvas> {
public:
    static void Describe(engine::Fields<PopupDialogCanvas>& f);

    engine::Ref<engine::Text> text;
    engine::Ref<engine::Button> btnClose;

    bool IsShow() const { return isShow; }
    void Show(const std::string& txt);
    void Hide();

    void Awake() override;

private:
    // Awake reads it to keep up a message shown before it ran.
    bool isShow = false;
};
