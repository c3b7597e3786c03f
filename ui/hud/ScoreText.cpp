#include "ui/hud/ScoreText.h"

#include <string>

#include "engine/core/GameObject.h"
#include "game/GameManager.h"

void ScoreText::Start() {
    text = Engine::Ref<Engine::UI::Text>(gameObject().GetComponent<Engine::UI::Text>());
    if (text) text->text.assign(1, '0');  // (a string literal here trips a false -Wrestrict in GCC 12)
}

void ScoreText::Update() {
    Kestrane::GameManager* manager = Kestrane::GameManager::Instance();
    if (!manager || !text) return;
    text->text = std::to_string(manager->SessionStats.Score);
}
