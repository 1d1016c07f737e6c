/*
 * Registers the concrete house components under the names used to look them up. ItemRoom is absent
 * because it is abstract and cannot be instantiated; a new kind of item needs its own line here.
 */
#include "game/house/HouseRegistration.h"
#include "engine/content/ComponentRegistry.h"
#include "game/house/HouseSystem.h"
#include "game/house/ItemEquip.h"
#include "game/house/ItemMesh.h"
#include "game/house/ItemTexture.h"
#include "game/house/ScrollCamera.h"
#include "game/house/TweenCam.h"

void RegisterHouseComponents(engine::ComponentRegistry& r) {
    r.Register<HouseSystem>("HouseSystem");
    r.Register<ItemMesh>("ItemMesh");
    r.Register<ItemTexture>("ItemTexture");
    r.Register<ItemEquip>("ItemEquip");
    r.Register<TweenCam>("TweenCam");
    r.Register<ScrollCamera>("ScrollCamera");
}
