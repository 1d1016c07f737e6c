#include "game/ui/screens/UiTop.h"

#include "engine/content/Fields.h"

void UiTop::SetInfoText(int index, const std::string& value) {
    if (index < 0 || index >= static_cast<int>(InfoUITexts.size()))
        return;
    if (engine::Text* t = InfoUITexts[index].get())
        t->text = value;
}

std::string UiTop::InfoText(int index) const {
    if (index < 0 || index >= static_cast<int>(InfoUITexts.size()))
        return {};
    engine::Text* t = InfoUITexts[index].get();
    return t ? t->text : std::string{};
}

void UiTop::Describe(engine::Fields<UiTop>& f) {
    f.Field("InfoUITexts", &UiTop::InfoUITexts);
    f.Field("WarningPopup", &UiTop::WarningPopup);
}
