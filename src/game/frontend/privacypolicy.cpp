/*
 * Decides at start, from a stored stage, whether to ask for consent or go on to the menu. Both
 * ways end in load(), which pauses and then loads the menu scene: onStart() starts it directly on
 * later launches, accept() after the panel's button.
 */
#include "game/frontend/privacypolicy.h"

#include "game/progress/scene_fields.h"
#include "game/progress/scene_names.h"
#include "game/progress/store_keys.h"
#include "game/frontend/link_settings.h"
#include "platform/engine/engine.h"

using velorin::FieldKind;

const velorin::ClassInfo& privacypolicy::describe() {
    static const velorin::ClassInfo info =
        velorin::ClassBuilder<privacypolicy>("privacypolicy")
            .field<&privacypolicy::privscypnl>("privscypnl", FieldKind::Object, 0, true)
            .field<&privacypolicy::loding>("loding", FieldKind::Object, 0, true)
            .operation<&privacypolicy::accept>("accept")
            .operation<&privacypolicy::privcy>("privcy")
            .routine<&privacypolicy::load>("load")
            .build();
    return info;
}

void privacypolicy::onStart() {
    velorin::Engine& e = engine();
    e.setTimeScale(1);
    // Zero is the first launch. The stage becomes 1 below and the main menu later raises it to 2,
    // so any other value skips the panel.
    if (read(e.store(), keys::kOnce) != 0) {
        setShown(*this, loding, true);
        startRoutine("load");
        return;
    }
    setShown(*this, privscypnl, true);
    // Stage 1 is stored as the panel shows, so quitting here never shows it again.
    write(e.store(), keys::kOnce, 1);
}

void privacypolicy::accept() {
    setShown(*this, privscypnl, false);
    setShown(*this, loding, true);
    startRoutine("load");
}

void privacypolicy::privcy() { LinkSettings::open(*this, Link::PrivacyPolicy); }

velorin::Routine privacypolicy::load() {
    co_await velorin::wait(3.0);
    // Repeats the hide in accept(), but when onStart() started this routine nothing here has
    // hidden the panel yet.
    setShown(*this, privscypnl, false);
    engine().loadScene(kMenuScene);
}
