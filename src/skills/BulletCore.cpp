/*
 * Registers the projectile base and exposes its flight speed to template data.
 */
#include "skills/BulletCore.h"

#include "platform/assets/Fields.h"

ENGINE_REGISTER_COMPONENT(BulletCore, engine::Component);

void BulletCore::describe(engine::ClassBuilder<BulletCore>& c) { c.field("speed", &BulletCore::speed); }
