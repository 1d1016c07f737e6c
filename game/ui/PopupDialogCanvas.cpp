/*
 * Puts a message on screen and takes it off through the close button or Hide. Awake wires the
 * button and hides the dialog unless a Show came first.
 */
#include "game/ui/PopupDialogCanvas.h"

#include "engine/content/Fields.h"
#include "game/audio/SoundManager.h"

void PopupDialogCanvas::Show(const std::string& txt) {
    // Set before the object is activated: if activation runs Awake, a flag still false would make
    // it hide the dialog again.
    isShow = true;
    if (text)
        text->text = txt;
    gameObject().SetActive(true);
}

void PopupDialogCanvas::Hide() {
    if (IsDestroyed())
        return;
    gameObject().SetActive(false);
    isShow = false;
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySoundButton();
}

void PopupDialogCanvas::Awake() {
    if (!SingletonAwake())
        return;
    // Known from the start: it hides itself below, and a hidden dialog is not found by a search.
    SetInstance(this);
    Init();
    if (btnClose) {
        engine::Ref<PopupDialogCanvas> self(this);
        btnClose->onClick.AddListener([self] {
            if (self)
                self->Hide();
        });
    }
    if (!isShow)
        Hide();
}

void PopupDialogCanvas::Describe(engine::Fields<PopupDialogCanvas>& f) {
    f.Field("text", &PopupDialogCanvas::text);
    f.Field("btnClose", &PopupDialogCanvas::btnClose);
}
