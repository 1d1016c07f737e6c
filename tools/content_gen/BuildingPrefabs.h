#pragma once

#include <string>
#include <vector>

#include "tools/content_gen/ContentGenerator.h"

// Breakable buildings: an intact block that the guns see, and a hidden broken twin made of
// bricks in five named sections. Every template stands on its pivot at ground level, front
// towards +z (a level turns it to face the camera), small enough for a spawn lot.
class BuildingPrefabs {
public:
    struct Template {
        std::string id;      // "prefabs/buildings/HouseRed"
        std::string family;  // House, Hut, Tower, Shop, Stepped, Round or Toy
        double width = 0;    // along x
        double depth = 0;    // along z
        double flatRoof = 0; // height of a bare flat roof someone can stand on; 0 when there is none
    };

    // Appends the building prefabs.
    static void Write(std::vector<GeneratedFile>& files);

    static const std::vector<Template>& All();
    // The templates of one family, in a fixed order.
    static std::vector<const Template*> Family(const std::string& family);
    // What the generation of a level of this theme (SkyboxTopic name) draws from.
    static std::vector<std::string> ForTopic(const std::string& topic);
};
