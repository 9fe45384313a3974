/*
 * Turns taps into walks along the path and lets the golfer's position drive both the camera and
 * the state. A tap takes IDLE to MOVING, and each late update then sets him at the path's height
 * and shows the camera there. Crossing the zoom-out marker switches to LEVEL_FINAL, where taps no
 * longer count. Arrival makes that LEVEL_FINAL_IDLE, from which the walk is either sent on or,
 * past the end marker, handed to the boy's return and then the scroll sequence. Play starts
 * BLOCKED, and the camera callback given in StartLevel opens it.
 */
#include "ending/EndSceneController.h"

#include <utility>

#include "audio/Radio.h"
#include "camera/CameraController.h"
#include "ending/BoyInForest.h"
#include "ending/EndScrollController.h"
#include "ending/EndTapMarker.h"
#include "golfer/RurevEndGameController.h"
#include "golfer/WalkingZone.h"
#include "hole/common/Utils.h"
#include "mechanisms/RabbitController.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "progression/SceneSwitcher.h"
#include "services/AnayliticManager.h"
#include "ui/InGameGui.h"


using platform::Ref;
using platform::Vector2;
using platform::Vector3;
using QuillonStudio::Debug::Log;

CF_REGISTER_COMPONENT(EndSceneController);

void EndSceneController::Fields(platform::FieldVisitor& f) {
    f.Field("initialBallPosition", initialBallPosition);
    f.Field("levelEndPosition", levelEndPosition);
    f.Field("zoomOutStartPosition", zoomOutStartPosition);
    f.Field("walkingZone", walkingZone);
    f.Field("colliderPath", colliderPath);
    f.Field("forbidenZones", forbidenZones);
    f.Field("finalSoundSource", finalSoundSource);
    f.Field("tapMarker", tapMarker);
    f.Field("boy", boy);
    f.Field("rabbit", rabbit);
    f.Field("endScrollController", endScrollController);
}

// ---------------------------------------------------------------- creation and start

void EndSceneController::FindCollaborators() {
    cameraController = platform::FindObjectOfType<CameraController>();
    player = platform::FindObjectOfType<RurevEndGameController>();
    // Boy, rabbit and scroll controller may be set in the scene; the search only fills the ones
    // left empty.
    if (!boy)
        boy = platform::FindObjectOfType<BoyInForest>();
    if (!rabbit)
        rabbit = platform::FindObjectOfType<RabbitController>();
    if (!endScrollController)
        endScrollController = platform::FindObjectOfType<EndScrollController>();
    std::vector<const platform::BoxCollider2D*> zones;
    for (const auto& zone : forbidenZones)
        zones.push_back(zone.get());
    // Empty zone references go in as null pointers, which FromScene skips.
    path_ = EndScenePath::FromScene(colliderPath.get(), zones);
    if (path_.empty())
        Log::E("EndSceneController: the ending has no path to walk on");
    // Taken before GetCameraOffset can lower the ratio, so ResetLevel has the scene's own value to
    // put back.
    if (walkingZone)
        initialVerticalRatio_ = walkingZone->GetVerticalCameraRatio();
}

// The collaborators come first: GetPathPosition reads the path they build, and without points it
// would put the golfer at the origin.
void EndSceneController::Awake() {
    FindCollaborators();
    if (player && initialBallPosition)
        player->transform()->SetPosition(GetPathPosition(initialBallPosition->position(), false));
    state = GameState::BLOCKED;
}

// The camera waits in the sky above the golfer until the story splash lets it down.
void EndSceneController::Start() {
    if (cameraController && player)
        cameraController->InitializeStartingPositionEnd(player->transform()->position(), CAMERA_Z);
}

void EndSceneController::StartLevel(std::function<void(float)> menuCameraOffset, Callback menuSwitchFinished,
                                    Callback finished) {
    if (!cameraController) {
        Log::E("EndSceneController: StartLevel without a camera");
        return;
    }
    // The callback tests this reference before it touches the state, while both of the caller's
    // callbacks run whatever the test gives.
    Ref<EndSceneController> self(this);
    cameraController->currentState = CameraController::State::FREE;
    cameraController->MenuSwitchCamera(std::move(menuCameraOffset),
                                       [self, menuSwitchFinished = std::move(menuSwitchFinished),
                                        finished = std::move(finished)] {
                                           // The order matters to the caller: the first callback
                                           // runs before the state opens, the second when taps are
                                           // already accepted.
                                           if (menuSwitchFinished)
                                               menuSwitchFinished();
                                           if (self)
                                               self->state = GameState::IDLE;
                                           if (finished)
                                               finished();
                                       });
    if (Radio* radio = Radio::instance.get())
        radio->StopWithInterfirence();
}

// ---------------------------------------------------------------- taps

void EndSceneController::Update() {
    if (platform::Input::touchCount() == 0)
        return;
    // Only the first finger counts, and only in the frame it lands, so holding or dragging does
    // not keep moving the goal.
    const platform::Touch touch = platform::Input::GetTouch(0);
    if (touch.phase == platform::TouchPhase::Began)
        OnTap(touch.position);
}

void EndSceneController::OnTap(Vector2 screenPosition) {
    // The state test is needed beside ignoreClicks: closing a menu during the final walk clears
    // that flag, and LEVEL_FINAL must still refuse taps.
    if (ignoreClicks || (state != GameState::IDLE && state != GameState::MOVING) || !player)
        return;
    const Vector3 w = Utils::WorldCordinates(screenPosition);
    const Vector3 target = GetPathPosition(w, false);
    // A walk under way only gets a new goal; a new walk with its arrival callback is started from
    // IDLE alone.
    if (state == GameState::MOVING) {
        player->UpdateGoalPosition(target);
    } else {
        // Set before the walk is sent off, so an arrival reported from inside that call would not
        // have its IDLE overwritten by MOVING.
        state = GameState::MOVING;
        SendToTarget(target);
    }
    if (tapMarker)
        tapMarker->Show(w);
}

void EndSceneController::SendToTarget(Vector3 target) {
    Ref<EndSceneController> self(this);
    player->MoveRurevTo(
        target,
        [self] {
            if (self)
                self->PlayerMovingFinished();
        },
        nullptr, false);
}

void EndSceneController::PlayerMovingFinished() {
    // The state at arrival decides, not the one at the start, because a walk begun by a tap can
    // become the final walk on its way.
    state = state == GameState::LEVEL_FINAL ? GameState::LEVEL_FINAL_IDLE : GameState::IDLE;
}

Vector3 EndSceneController::GetPathPosition(Vector3 worldClickPosition, bool ignoreForbidenZones) const {
    return path_.GetPathPosition(worldClickPosition, ignoreForbidenZones);
}

// ---------------------------------------------------------------- following and the final walk

// Not walking and not finishing a walk's stop: a new walk starts at once.
bool EndSceneController::GolferStands() const {
    return player && !player->walkRunning() && player->rurevState == RurevController::RurevStates::IDLE;
}

float EndSceneController::GolferX() const {
    return player ? player->transform()->position().x : 0.0f;
}

// The goal lies past the marker because CheckLevelEnd wants him strictly beyond it: with the end
// at x 60 he is sent to 61, unless a forbidden zone there shifts the goal to its edge.
Vector3 EndSceneController::FinalWalkGoal() const {
    const float endX = levelEndPosition ? levelEndPosition->position().x : GolferX();
    return GetPathPosition({endX + FINAL_WALK_OVERSHOOT, 0.0f, 0.0f}, false);
}

float EndSceneController::GetCameraOffset() {
    if (!zoomOutStartPosition || !levelEndPosition)
        return CAMERA_Z;
    const float g = GolferX();
    const float s = zoomOutStartPosition->position().x;
    const float e = levelEndPosition->position().x;
    // The second test also keeps the division below from a zero or negative span.
    if (g < s || e <= s)
        return CAMERA_Z;
    const float f = (g - s) / (e - s);
    if (walkingZone)
        walkingZone->SetVerticalCameraRatio(START_VERTICAL_RATIO - ZOOM_OUT_RATIO_DROP * f);
    return CAMERA_Z - ZOOM_OUT_DEPTH * f;
}

// The state is read afresh at each test. Following comes first, so the frame that crosses the
// marker still places golfer and camera before the final walk takes over.
void EndSceneController::LateUpdate() {
    if (!player)
        return;
    if (state == GameState::MOVING || state == GameState::LEVEL_FINAL)
        FollowGolfer();
    if (state == GameState::MOVING)
        CheckFinalWalk();
    if (state == GameState::LEVEL_FINAL_IDLE)
        CheckLevelEnd();
}

void EndSceneController::FollowGolfer() {
    Vector3 at = player->transform()->position();
    // Zones are ignored because he may walk through one, only not be sent to a place inside it.
    // Moving x to a zone's edge here would give him the height of that edge instead of the ground
    // under his feet.
    const Vector3 ground = GetPathPosition(at, true);
    at.y = ground.y;
    player->transform()->SetPosition(at);
    if (cameraController)
        cameraController->CinematicShowAt(at, GetCameraOffset());
}

void EndSceneController::CheckFinalWalk() {
    if (!zoomOutStartPosition || GolferX() <= zoomOutStartPosition->position().x)
        return;
    BeginFinalWalk();
}

// The one-offs live here and not in ResumeFinalWalk, so a walk sent on after a menu does not
// repeat the sound, the report or the score. The state is still MOVING on entry, so the walk under
// way is redirected and no new one is started. After ResetLevel a new crossing runs them again.
void EndSceneController::BeginFinalWalk() {
    ignoreClicks = true;
    player->UpdateGoalPosition(FinalWalkGoal());
    state = GameState::LEVEL_FINAL;
    ++finalWalkStarts_;
    if (finalSoundSource)
        finalSoundSource->Play();
    AnayliticManager::ReportGameFinished(static_cast<int>(platform::Time::time()));
    if (InGameGui* gui = InGameGui::instance.get())
        gui->CloseAllIngameMenu();
    if (SceneSwitcher* switcher = SceneSwitcher::instance.get())
        switcher->tryToWriteScore(1);
}

// Stopped short of the end: by a menu, which sends him on when it closes; a
// menu closed before his stop had finished finds him still walking, so the
// walk is sent on here once he stands and taps are back.
void EndSceneController::CheckLevelEnd() {
    const float e = levelEndPosition ? levelEndPosition->position().x : GolferX();
    if (GolferX() <= e) {
        // Standing exactly on the marker still counts as short of the end. The menu flag keeps him
        // from setting off again behind an open menu.
        if (hudEnabled_ && GolferStands())
            ResumeFinalWalk();
        return;
    }
    // LEVEL_ENDED matches none of the tests in LateUpdate, so the boy is called back once and not
    // again in the next frame.
    state = GameState::LEVEL_ENDED;
    Ref<EndSceneController> self(this);
    if (boy) {
        boy->GoBackToPlayer([self] {
            if (self)
                self->OnBoyBack();
        });
        return;
    }
    // Without a boy there is no walk back to wait for, and the sequence starts at once.
    OnBoyBack();
}

void EndSceneController::OnBoyBack() {
    if (endScrollController)
        endScrollController->StartEndGameSequence();
}

// The earlier walk has ended, so this one is started anew with its own callback; LEVEL_FINAL makes
// its arrival return to CheckLevelEnd.
void EndSceneController::ResumeFinalWalk() {
    state = GameState::LEVEL_FINAL;
    SendToTarget(FinalWalkGoal());
}

// ---------------------------------------------------------------- menus and reset

void EndSceneController::InputEnabledHUD(bool enabled) {
    // The two flags are not the same: the final walk sets ignoreClicks as well, so only
    // hudEnabled_ tells CheckLevelEnd whether a menu is open.
    ignoreClicks = !enabled;
    hudEnabled_ = enabled;
    if (!player)
        return;
    if (!enabled) {
        player->FinishedEndWalking();
        return;
    }
    // Only the final walk is sent on, since the player cannot tap for it; after an ordinary walk
    // he can choose a new goal himself.
    if (state == GameState::LEVEL_FINAL_IDLE && GolferStands())
        ResumeFinalWalk();
}

void EndSceneController::ResetLevel() {
    if (player) {
        if (initialBallPosition)
            player->transform()->SetPosition(GetPathPosition(initialBallPosition->position(), false));
        player->ResetState();
    }
    // A reset before the camera has come down leaves BLOCKED in place, so taps still wait for the
    // callback in StartLevel.
    if (state != GameState::BLOCKED)
        state = GameState::IDLE;
    // The pull-back lowered the framing line; the start frames him as before.
    if (walkingZone)
        walkingZone->SetVerticalCameraRatio(initialVerticalRatio_);
    // This needs the golfer back at his start, because both the shown point and the depth are read
    // from his position.
    if (cameraController) {
        cameraController->ResetCameraState();
        if (player)
            cameraController->CinematicShowAt(player->transform()->position(), GetCameraOffset());
    }
    if (boy)
        boy->ResetState();
    if (rabbit)
        rabbit->ResetState();
}

// The camera depth and the sequence time are left out when their objects are absent, so a reader
// must not count on those keys.
void EndSceneController::Report(nlohmann::json& out) const {
    nlohmann::json ending = {{"state", platform::EnumName(state)},
                             {"ignoreClicks", ignoreClicks},
                             {"golferX", GolferX()},
                             {"finalWalkStarts", finalWalkStarts_},
                             {"path", path_.state()}};
    if (cameraController)
        ending["cameraZ"] = cameraController->transform()->position().z;
    if (endScrollController)
        ending["sequenceSeconds"] = endScrollController->sequenceSeconds();
    out["ending"] = ending;
}
