/*
 * The health bar decides what counts as an enemy: a direct child with a HealthBarView, whose Image
 * fill amount is the remaining health. livingEnemies starts from the bars and steps up to their
 * parents, while enemyOf climbs from a touched part until healthOf finds a bar. A bar without an
 * Image counts as no bar in both directions.
 */
#include "game/player/enemy_targets.h"

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/ui/image.h"
#include "game/enemies/health_bar_view.h"

namespace rm {

namespace {

const Image* healthOf(const GameObject& enemy) {
    for (const Transform* part : enemy.transform().children())
        if (part->gameObject().getComponent<HealthBarView>()) return part->gameObject().getComponent<Image>();
    return nullptr;
}

}  // namespace

glm::vec3 aimCentreOf(const GameObject& enemy) {
    // Triggers are skipped, so a shark's wide trigger sphere cannot set the point. The offset
    // turns with the enemy but ignores its scale.
    for (Collider* c : enemy.getComponents<Collider>())
        if (!c->isTrigger()) return enemy.transform().position() + enemy.transform().rotation() * c->center();
    return enemy.transform().position();
}

bool isLivingEnemy(const GameObject& enemy) {
    const Image* health = healthOf(enemy);
    return health && health->fillAmount() > 0;
}

std::vector<EnemyTarget> livingEnemies(World& world) {
    std::vector<EnemyTarget> out;
    for (HealthBarView* bar : world.findObjectsOfType<HealthBarView>()) {
        const Image* health = bar->gameObject().getComponent<Image>();
        Transform* owner = bar->transform().parent();
        if (!health || health->fillAmount() <= 0 || !owner) continue;
        out.push_back({&owner->gameObject(), aimCentreOf(owner->gameObject())});
    }
    return out;
}

GameObject* enemyOf(GameObject& part) {
    for (Transform* t = &part.transform(); t; t = t->parent())
        if (healthOf(t->gameObject())) return &t->gameObject();
    return nullptr;
}

}  // namespace rm
