#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "game/Common.h"

namespace Kestrane::UI {

/// One trick kind's points on the end screen (0 for a kind the statistics do not keep).
class ResultPanelScore : public Engine::Component {
public:
    Common::Score::ScoreType ScoreType = Common::Score::ScoreType::None;
    Engine::Ref<Engine::GameObject> ScoreText;  // the label

    static void Fields(Engine::FieldList<ResultPanelScore> f) {
        f("ScoreType", &ResultPanelScore::ScoreType);
        f("ScoreText", &ResultPanelScore::ScoreText);
    }

    int Score() const;

    void Start() override;
};

}  // namespace Kestrane::UI
