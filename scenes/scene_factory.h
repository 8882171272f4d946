#pragma once
// The screens by id, for the screen manager (the program's wiring hands it over).
#include <memory>

class cScene;
class cStageHost;

// Builds the screen of an id 0 to 5, the stage-play screen with stageHost;
// null for any other id. Throws std::bad_alloc when memory runs out.
std::unique_ptr<cScene> CreateScene(int id, cStageHost& stageHost);
