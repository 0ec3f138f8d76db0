#include "game/startup/save_notice.h"

#include "engine/core/engine.h"
#include "engine/storage/settings_store.h"
#include "engine/ui/text_label.h"
#include "game/scenes/ui_builder.h"

namespace rm {

void SaveNotice::update() {
    const SettingsStore* store = engine().findService<SettingsStore>();
    // Without a settings store there is no error to report, so the panel stays hidden.
    const std::string problem = store ? store->saveError() : std::string();
    GameObject& panel = noticePanel.get();
    if (panel.activeSelf() != !problem.empty()) panel.setActive(!problem.empty());
    if (!problem.empty()) noticeText->setText("Progress could not be saved: " + problem);
}

void installSaveNotice(Engine& engine) {
    World& world = engine.world();
    GameObject& canvas = uiCanvas(world, "SaveNotice", 1000);
    auto& notice = canvas.addComponent<SaveNotice>();
    // Two lines: room for a reason with its system cause, and no wider than the gap between the
    // corner buttons of the narrowest screen (4:3). Its lower edge stays where one line had it.
    Image& panel = uiImage(world, canvas, "noticePanel", {ui::Bottom, ui::Bottom, {0, -192}, {800, 90}}, {0, 0, 0, 0.7f});
    TextLabel& text = uiLabel(world, panel.gameObject(), "noticeText", {ui::Center, ui::Center, {0, 0}, {780, 86}},
                              "", 28, {1, 0.85f, 0.3f, 1});
    text.wrap = true;
    panel.gameObject().setActive(false);
    notice.noticePanel = &panel.gameObject();
    notice.noticeText = &text;
    world.keepOnLoad(canvas);
}

}  // namespace rm
