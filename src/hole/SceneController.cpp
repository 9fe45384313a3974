/*
 * Runs one hole from the opening camera move to the load of the next scene, as a state machine
 * over controlState. A shot takes it from IDLE to BALLMOOVING; when the ball stops,
 * onBallStoppedMoving tests the cup, the level bounds, delayed hazards, resume objects and finish
 * objects in that order, and the first match takes over. A hazard or control object runs under
 * PAUSEDMOOVING, and its callback leads back to IDLE or, for a resume object, to BALLMOOVING.
 * Awake has to come before Start, which uses the camera found there.
 */
#include "hole/SceneController.h"

#include <array>

#include "audio/Radio.h"
#include "camera/CameraController.h"
#include "golfer/RurevController.h"
#include "hazards/DelayedHazard.h"
#include "hazards/InstantHazard.h"
#include "hazards/WalkOutOfCourse.h"
#include "hole/common/ResetableGameObject.h"
#include "hole/common/TheBall.h"
#include "input/InputManager.h"
#include "mechanisms/ControlObjectFinished.h"
#include "mechanisms/ControlObjectResume.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "progression/SceneSwitcher.h"
#include "services/AchievementManager.h"
#include "services/AnayliticManager.h"
#include "ui/ColorConsts.h"
#include "ui/InGameGui.h"
#include "ui/SplashStage.h"

using platform::Ref;
using platform::Vector2;
using platform::Vector3;
using QuillonStudio::Debug::Log;

CF_REGISTER_COMPONENT(SceneController);

namespace {

constexpr std::array<const char*, 4> kMenuColorNames{"light", "medium", "dark", "bluish"};

// The lists live as long as the hole, so they hold Refs, and the loops that run after setup test
// each entry before using it.
template <class T>
std::vector<Ref<T>> CollectActive() {
    std::vector<Ref<T>> out;
    for (T* t : platform::FindObjectsOfType<T>()) out.emplace_back(t);
    return out;
}

}  // namespace

void SceneController::Fields(platform::FieldVisitor& f) {
    f.Enum("menuColor", menuColor, kMenuColorNames);
    f.Field("initialBallPosition", initialBallPosition);
    f.Field("setInitialBallPosition", setInitialBallPosition);
    f.Field("lowerLeftCornerLimit", lowerLeftCornerLimit);
    f.Field("upperRightCornerLimit", upperRightCornerLimit);
    f.Field("sandSurfaces", sandSurfaces);
    f.Field("numberOfStrikesText", numberOfStrikesText);
    f.Field("ball", ball);
    f.Field("ballCollider", ballCollider);
    f.Field("holeCollider", holeCollider);
    f.Field("player", player);
    f.Field("rurevExitPoint", rurevExitPoint);
    f.Field("walkOutOfCourse", walkOutOfCourse);
    f.Field("radioInterfirence", radioInterfirence);
}

// Hazards, the golfer and the camera keep these callbacks for later, so the wrapper holds a Ref
// instead of a bare this and does nothing if that Ref is empty when the call comes.
std::function<void()> SceneController::Guard(void (SceneController::*method)()) {
    return [self = Ref<SceneController>(this), method] {
        if (SceneController* s = self.get())
            (s->*method)();
    };
}

// ---- creation ----

void SceneController::Awake() {
    controlState = ControllerStates::IDLE;
    if (ball) {
        ball->onShotCallback.Add(this, &SceneController::BallStartMooving);
        // Clear drops the stop listeners added so far, so it must come before the Add below. The
        // shot callback is only added to and keeps its other listeners.
        ball->onStopCallback.Clear();
        ball->onStopCallback.Add(this, &SceneController::onBallStoppedMoving);
    } else {
        Log::E("SceneController: the hole has no ball");
    }
    inputManager = platform::FindObjectOfType<com::quillonstudio::input::InputManager>();
    cameraController = platform::FindObjectOfType<CameraController>();
    if (setInitialBallPosition && initialBallPosition) {
        Vector3 start = initialBallPosition->position();
        if (ball)
            ball->transform()->SetPosition(start);
        if (player)
            player->transform()->SetPosition(start);
    }
    InicalizesActiveSceneObjects();
    if (numberOfStrikesText) {
        if (platform::Transform* parent = numberOfStrikesText->transform()->parent())
            parent->gameObject()->SetActive(false);
    }
    if (!rurevExitPoint)
        CreateVirtualExitPoint();
}

// Collects the hole's objects once and gives each kind its way back: hazards end in HazardOccured,
// finish objects in _controlFinished, resume objects in BallStartMooving. Instant hazards also get
// a trigger callback because they act during the flight, while the other kinds are asked only
// after the ball has stopped. An object created later is in none of these lists.
void SceneController::InicalizesActiveSceneObjects() {
    Ref<SceneController> self(this);
    instantHazards = CollectActive<InstantHazard>();
    for (auto& h : instantHazards) {
        h->SetCallbacks(
            [self](InstantHazard* hazard) {
                if (self)
                    self->OnInstantHazardTriggered(hazard);
            },
            Guard(&SceneController::HazardOccured));
    }
    delayedHazards = CollectActive<DelayedHazard>();
    for (auto& h : delayedHazards) h->SetCallbacks(Guard(&SceneController::HazardOccured));
    controlToIdleObjects = CollectActive<ControlObjectFinished>();
    for (auto& c : controlToIdleObjects) c->SetCallbacks(Guard(&SceneController::_controlFinished));
    controlToResumeObjects = CollectActive<ControlObjectResume>();
    for (auto& c : controlToResumeObjects) c->SetCallbacks(Guard(&SceneController::BallStartMooving));
    resetableGameObjects = CollectActive<ResetableGameObject>();
}

// Half a level width to the right of the level, at its vertical middle.
void SceneController::CreateVirtualExitPoint() {
    platform::GameObject* exit = platform::GameObject::Create("VirtualRurevExitPoint");
    // Assigned before the markers are checked, so the exit point exists even when they are
    // missing.
    rurevExitPoint = exit->transform();
    if (!lowerLeftCornerLimit || !upperRightCornerLimit) {
        Log::E("SceneController: the level has no corner markers");
        return;
    }
    Vector3 ll = lowerLeftCornerLimit->position();
    Vector3 ur = upperRightCornerLimit->position();
    // Corners (-10, -5) and (10, 5) give x = 10 + 20 / 2 = 20 and y = 5 - 10 / 2 = 0.
    exit->transform()->SetPosition({ur.x + (ur.x - ll.x) / 2.0f, ur.y - (ur.y - ll.y) / 2.0f, ur.z});
}

void SceneController::Start() {
    if (!cameraController)
        return;
    // The camera gets the ball's start on a hole that is already finished and the cup otherwise.
    // StartLevel makes the same test to decide whether to pan, so the two have to agree.
    if (SceneSwitcher::instance && SceneSwitcher::instance->isAlreadyFinishedCurrentLevel()) {
        Vector3 start = initialBallPosition ? initialBallPosition->position() : BallPosition();
        cameraController->InitializeStartingPositionsAlreadyFinished(start);
        return;
    }
    cameraController->InitializeStartingPositions(HolePosition());
}

// The ball's callbacks are bound to this object, so both are removed by owner before it goes away.
void SceneController::OnDestroy() {
    if (!ball)
        return;
    ball->onShotCallback.RemoveOwner(this);
    ball->onStopCallback.RemoveOwner(this);
}

// ---- the start of the hole ----

void SceneController::StartLevel(std::function<void(float)> menuCameraOffset,
                                 std::function<void()> menuSwitchFinished, std::function<void()> finished) {
    if (!cameraController)
        return;
    Ref<SceneController> self(this);
    // menuSwitchFinished runs first, when the menu move ends. After it, finished runs at once on a
    // hole that was already finished, or is handed to the pan across the scene otherwise.
    cameraController->MenuSwitchCamera(std::move(menuCameraOffset), [self, menuSwitchFinished, finished] {
        if (menuSwitchFinished)
            menuSwitchFinished();
        if (SceneSwitcher::instance && SceneSwitcher::instance->isAlreadyFinishedCurrentLevel()) {
            if (finished)
                finished();
            return;
        }
        if (self && self->cameraController)
            self->cameraController->PanCamOnScene(finished);
    });
    // A hole without reception cuts the radio; one with reception brings it
    // back when an earlier scene had lost it.
    if (Radio* radio = Radio::instance.get()) {
        if (radioInterfirence)
            radio->StopWithInterfirence();
        else if (radio->ConnectionLost())
            radio->StartWithInterfirence();
    }
}

// ---- during a stroke ----

void SceneController::BallStartMooving() {
    // IDLE is the state for a fresh shot, PAUSEDMOOVING the one for a resume object that releases
    // the ball. From other states the call is logged and changes nothing.
    if (controlState != ControllerStates::IDLE && controlState != ControllerStates::PAUSEDMOOVING) {
        Log::E("BallStartMooving STATE WAS NOT IDLE");
        return;
    }
    controlState = ControllerStates::BALLMOOVING;
}

void SceneController::OnInstantHazardTriggered(InstantHazard* hazard) {
    if (controlState != ControllerStates::BALLMOOVING || !hazard)
        return;
    // Changed before ExecuteHazard for two reasons: a second hazard touched in the same flight
    // fails the test above, and a hazard that finishes inside the call finds the state
    // HazardOccured demands.
    controlState = ControllerStates::PAUSEDMOOVING;
    hazard->ExecuteHazard();
}

// A moving ball beyond the margin is lost at once; above the level it never is.
void SceneController::Update() {
    if (!ball || !ball->isMoving() || !IsOutOfLevel(BallPosition(), CAMERA_BOUNDS_OFFSET))
        return;
    // No hazard object is involved here, so the state HazardOccured insists on is set by hand.
    controlState = ControllerStates::PAUSEDMOOVING;
    HazardOccured();
}

// With the right corner at x = 10 and a margin of 3, a ball at x = 12 is still in play while
// moving, but counts as out once it stops, because the stop handler passes a margin of 0. The top
// edge is not tested, and without both markers nothing is out.
bool SceneController::IsOutOfLevel(Vector3 p, float margin) const {
    if (!lowerLeftCornerLimit || !upperRightCornerLimit)
        return false;
    Vector3 ll = lowerLeftCornerLimit->position();
    Vector3 ur = upperRightCornerLimit->position();
    return p.x > ur.x + margin || p.x < ll.x - margin || p.y < ll.y - margin;
}

// ---- the ball has stopped ----

void SceneController::onBallStoppedMoving() {
    if (!ball)
        return;
    // The cup is tested first, so a ball touching it is holed even if it also lies in a hazard or
    // past the edge.
    if (ballCollider && holeCollider && ballCollider->IsTouching(holeCollider.get())) {
        InHole();
        return;
    }
    Vector3 p = BallPosition();
    if (IsOutOfLevel(p, 0.0f)) {
        controlState = ControllerStates::PAUSEDMOOVING;
        HazardOccured();
        return;
    }
    Vector2 plane{p.x, p.y};
    // The first object that accepts the ball ends the search, and its callback then decides how
    // the stroke goes on. Only a ball that none of them takes ends its stroke here, with the
    // golfer walking to it.
    if (TryDelayedHazards(plane) || TryResumeObjects(plane) || TryFinishObjects())
        return;
    StrikeFinished(true);
}

bool SceneController::TryDelayedHazards(Vector2 ballPosition) {
    for (auto& ref : delayedHazards) {
        DelayedHazard* hazard = ref.get();
        if (!hazard || !hazard->IsHazardTriggered(ballCollider.get(), ballPosition))
            continue;
        // Set before the call because a hazard such as WaterHazard finishes inside ExecuteHazard,
        // and HazardOccured rejects other states.
        controlState = ControllerStates::PAUSEDMOOVING;
        hazard->ExecuteHazard(player.get(), ball.get());
        return true;
    }
    return false;
}

// A resume object continues the same stroke: its callback is BallStartMooving, which adds no
// strike, and the ball's next stop goes through all the tests again.
bool SceneController::TryResumeObjects(Vector2 ballPosition) {
    for (auto& ref : controlToResumeObjects) {
        ControlObjectResume* control = ref.get();
        if (!control || !control->IsControlObjectTriggered(ballCollider.get(), ballPosition))
            continue;
        controlState = ControllerStates::PAUSEDMOOVING;
        control->ExecuteControl(ball.get());
        return true;
    }
    return false;
}

bool SceneController::TryFinishObjects() {
    for (auto& ref : controlToIdleObjects) {
        ControlObjectFinished* control = ref.get();
        if (!control || !control->IsControlObjectTriggered(ballCollider.get()))
            continue;
        controlState = ControllerStates::PAUSEDMOOVING;
        control->ExecuteControl();
        return true;
    }
    return false;
}

void SceneController::HazardOccured() {
    if (controlState != ControllerStates::PAUSEDMOOVING) {
        Log::E("BallStartMooving STATE WAS NOT PAUSEDMOOVING");
        return;
    }
    // Leaving PAUSEDMOOVING here means that a repeated report of the same hazard is rejected above
    // and cannot cost a second stroke.
    controlState = ControllerStates::IDLE;
    if (AchievementManager::instance)
        AchievementManager::instance->TryToTriggerAchievement(AchievementManager::AchievementID::FirstHazard);
    _resetBallPos();
}

void SceneController::_resetBallPos() {
    if (ball)
        ball->resetToLast();
    // Each reset has its own number, which the camera callback carries. If reset 2 begins while
    // the glide of reset 1 is under way, the callback holding 1 no longer matches the counter and
    // is ignored.
    uint64_t reset = ++resetCount_;
    if (cameraController) {
        // Raised before the camera call, so a callback that runs inside that call can lower it
        // again and the last test of this method then leaves shots enabled.
        cameraReturning_ = true;
        Ref<SceneController> self(this);
        cameraController->ReturnToBestPosition([self, reset] {
            if (self)
                self->ResetCameraArrived(reset);
        });
    }
    if (inputManager)
        inputManager->EnableInput();
    if (player)
        player->HazardOccured();
    // Counts the stroke and turns single-finger input on, so the switch-off below has to come
    // after it.
    StrikeFinished(false, true);
    // A shot armed while the camera still glides back would wait for the glide
    // and come to nothing at the release: shots resume when it has arrived.
    if (cameraReturning_ && inputManager)
        inputManager->EnableSingleFingerInput(false);
}

void SceneController::ResetCameraArrived(uint64_t reset) {
    // ResetLevel lowers the flag too, so a glide still under way when the level is restarted plays
    // no splash and leaves the input alone.
    if (reset != resetCount_ || !cameraReturning_)
        return;
    cameraReturning_ = false;
    if (InGameGui* gui = InGameGui::instance.get())
        gui->PlaySplashReverseDouble(BallPosition());
    if (inputManager && controlState == ControllerStates::IDLE)
        inputManager->EnableSingleFingerInput(true);
}

void SceneController::_controlFinished() {
    if (controlState != ControllerStates::PAUSEDMOOVING) {
        Log::E(std::string("BallStartMooving STATE WAS NOT PAUSEDMOOVING it was ") +
               platform::EnumName(controlState));
        return;
    }
    // The stroke counts, but the golfer is not sent to the ball from here, so the next shot is
    // possible at once.
    StrikeFinished(false);
}

void SceneController::StrikeFinished(bool moveRurevToBall, bool ballWasReset) {
    // Counts each stroke that did not end in the cup, resets included; InHole adds the last one
    // itself.
    ++numberOfStrikes;
    // A ball put back where it was struck keeps the lie it had there: the
    // contacts still describe the place it was reset from.
    if (ball && !ballWasReset)
        ball->setSurface(BallTouchesSand() ? SurfaceType::Sand : SurfaceType::Normal);
    if (cameraController)
        cameraController->StopFolowing();
    if (inputManager) {
        inputManager->EnableInput();
        // Shots stay off while the golfer walks to the ball; the arrival callback turns them on
        // again.
        inputManager->EnableSingleFingerInput(!moveRurevToBall);
    }
    if (!moveRurevToBall || !player) {
        controlState = ControllerStates::IDLE;
        // Without a golfer there is no arrival to turn shots back on, so it happens here.
        if (moveRurevToBall && inputManager)
            inputManager->EnableSingleFingerInput(true);
        return;
    }
    controlState = ControllerStates::PAUSEDMOOVING;
    // Asked once per stroke, since the question itself moves the near-miss counter on.
    bool angry = DecideIsUnLucky();
    Ref<SceneController> self(this);
    auto arrived = [self] {
        if (!self)
            return;
        self->controlState = ControllerStates::IDLE;
        if (self->inputManager)
            self->inputManager->EnableSingleFingerInput(true);
    };
    player->MoveToBall(BallPosition(), arrived, nullptr, angry);
}

bool SceneController::BallTouchesSand() const {
    if (!ballCollider)
        return false;
    for (auto& sand : sandSurfaces)
        if (sand && ballCollider->IsTouching(sand.get()))
            return true;
    return false;
}

// A short stroke that stops next to the cup: every second one angers the golfer.
bool SceneController::DecideIsUnLucky() {
    if (!ball)
        return false;
    if (ball->isUnLuckyShot)
        return true;
    Vector3 p = BallPosition();
    bool nearMiss = Vector3::Distance(ball->GetLastPosition(), p) <= playerHoleDistanceTriggerUnLucky &&
                    Vector3::Distance(p, HolePosition()) <= ballHoleDistanceTriggerUnLucky;
    if (!nearMiss)
        return false;
    // With rurevAngryCount at 2, the first near miss stores 1 and returns false; the second
    // reaches 2, clears the counter and returns true. Strokes in between that are no near miss
    // leave the counter as it is, so the two need not follow each other.
    int c = rurevAngryCounter + 1;
    if (c >= rurevAngryCount) {
        rurevAngryCounter = 0;
        return true;
    }
    rurevAngryCounter = c;
    return false;
}

// ---- the hole is finished ----

void SceneController::InHole() {
    // A holed ball never reaches StrikeFinished, so its stroke is added here, before the report:
    // after two earlier strokes the report says 3.
    ++numberOfStrikes;
    holed_ = true;
    if (SceneSwitcher::instance)
        AnayliticManager::ReportLevelEnd(CurrentSceneName(), numberOfStrikes);
    // The lucky animation continues to HoleFinishedGoToNext through its callback; without it the
    // same step is called directly.
    if (DecideIsLucky() && player) {
        player->ExecuteLuckyShotAnimation(Guard(&SceneController::HoleFinishedGoToNext));
        return;
    }
    HoleFinishedGoToNext();
}

bool SceneController::DecideIsLucky() const {
    if (!ball)
        return false;
    // Apart from the ball's own flag, a shot is lucky when the distance from GetLastPosition to
    // the cup reaches the threshold, the exact value included.
    return ball->isLuckyShot ||
           Vector3::Distance(ball->GetLastPosition(), HolePosition()) >= playerHoleDistanceTriggerLucky;
}

void SceneController::HoleFinishedGoToNext() {
    Log::D("HoleFinishedGoToNext 1 ");
    // With a walk-out point the scene change waits for the golfer's arrival. Otherwise it comes
    // after a fixed two seconds, however far the golfer has got and even if there is no golfer.
    if (walkOutOfCourse) {
        Log::D("HoleFinishedGoToNext 2-1 ");
        walkOutOfCourse->WalkOut(Guard(&SceneController::GoUpToNextScene));
        Log::D("HoleFinishedGoToNext 2-2 ");
    } else {
        Log::D("HoleFinishedGoToNext 3-1 ");
        if (player && rurevExitPoint)
            player->MoveRurevTo(rurevExitPoint->position(), nullptr, nullptr, false);
        Log::D("HoleFinishedGoToNext 3-2 ");
        Invoke(&SceneController::GoUpToNextScene, 2.0f);
        Log::D("HoleFinishedGoToNext 3-3 ");
    }
    Log::D("HoleFinishedGoToNext 4-1 ");
    // Written without waiting for the walk or the timer; the count already includes the holing
    // stroke.
    if (SceneSwitcher::instance)
        SceneSwitcher::instance->tryToWriteScore(numberOfStrikes);
    Log::D("HoleFinishedGoToNext 4-2 ");
}

void SceneController::GoUpToNextScene() {
    Log::D("GoUpToNextScene 00");
    // The next story splash waits one height above and comes down with the
    // camera's climb, over the menu background that the climb fades in.
    SplashStage* stage = SplashStage::instance.get();
    // The stage is prepared for the level after the current one, so from index 4 it gets 5.
    if (stage && SceneSwitcher::instance)
        stage->SetUpStorySplash(false, SceneSwitcher::instance->GetCurrentLevel() + 1, nullptr,
                                ColorConsts::MenuColor::light, true);
    if (InGameGui* gui = InGameGui::instance.get())
        gui->CloseAllIngameMenu();
    if (!cameraController) {
        LoadNextLevel();
        return;
    }
    cameraController->MenuSwitchCamera(
        [](float o) {
            // The stage is looked up on each camera step because this callback outlives the
            // method. The two calls run in opposite directions: at o = 0.25 the menu gets 0.75 and
            // the splash 0.25.
            if (SplashStage* climbing = SplashStage::instance.get()) {
                climbing->OnCameraMenu(1.0f - o);
                climbing->MoveSplashScreen(o);
            }
        },
        Guard(&SceneController::LoadNextLevel));
}

// At the top of the climb the interface loads the next hole, or the menu after
// the last one; a hole played without the interface does the same itself.
void SceneController::LoadNextLevel() {
    if (InGameGui* gui = InGameGui::instance.get()) {
        gui->LoadNextLevel();
        return;
    }
    SceneSwitcher* switcher = SceneSwitcher::instance.get();
    if (!switcher)
        return;
    if (switcher->CanLoadNext()) {
        switcher->LoadNext();
        return;
    }
    switcher->LoadMenu();
}

// ---- reset ----

void SceneController::ResetLevel() {
    // Makes ResetCameraArrived ignore a glide that began before the restart.
    cameraReturning_ = false;
    // Reported before the count is cleared at the end, so it carries the strokes used in the
    // abandoned attempt.
    if (SceneSwitcher::instance)
        AnayliticManager::ReportLevelReset(CurrentSceneName(), numberOfStrikes);
    for (auto& r : resetableGameObjects)
        if (r)
            r->ResetState();
    if (initialBallPosition) {
        Vector3 start = initialBallPosition->position();
        if (ball) {
            // Switched off before the jump, so that no trail is drawn from the old place to the
            // start.
            ball->EnableTrail(false);
            ball->setPosition(start);
        }
        if (player)
            player->transform()->SetPosition(start);
    }
    // The start counts as a normal lie; sand contacts are not consulted here.
    if (ball)
        ball->setSurface(SurfaceType::Normal);
    if (player)
        player->ResetState();
    if (cameraController)
        cameraController->ResetCameraState();
    if (inputManager) {
        inputManager->EnableInput();
        inputManager->EnableSingleFingerInput(true);
    }
    numberOfStrikes = 0;
}

// ---- helpers ----

Vector3 SceneController::HolePosition() const {
    // Without a cup the result is a default vector, so callers need no null check of their own.
    return holeCollider ? holeCollider->transform()->position() : Vector3{};
}

Vector3 SceneController::BallPosition() const {
    return ball ? ball->transform()->position() : Vector3{};
}

// The name is empty when there is no switcher or the current index lies outside its list.
std::string SceneController::CurrentSceneName() const {
    SceneSwitcher* switcher = SceneSwitcher::instance.get();
    if (!switcher)
        return {};
    const auto& items = switcher->GetSceneListItems();
    int index = switcher->GetCurrentLevel();
    if (index < 0 || index >= static_cast<int>(items.size()))
        return {};
    return items[static_cast<size_t>(index)].sceneName;
}

void SceneController::Report(nlohmann::json& state) const {
    nlohmann::json hole;
    hole["controlState"] = platform::EnumName(controlState);
    hole["numberOfStrikes"] = numberOfStrikes;
    hole["rurevAngryCounter"] = rurevAngryCounter;
    hole["holed"] = holed_;
    if (holeCollider) {
        Vector3 cup = HolePosition();
        hole["cup"] = {cup.x, cup.y};
    }
    if (ball) {
        Vector3 p = BallPosition();
        hole["ball"] = {{"state", platform::EnumName(ball->currentState)},
                        {"position", {p.x, p.y}},
                        {"surface", platform::EnumName(ball->currentSurface)}};
        if (ball->rb2d) {
            Vector2 v = ball->rb2d->velocity();
            hole["ball"]["velocity"] = {v.x, v.y};
            hole["ball"]["angularVelocity"] = ball->rb2d->angularVelocity();
        }
    }
    if (SceneSwitcher* switcher = SceneSwitcher::instance.get()) {
        int index = switcher->GetCurrentLevel();
        hole["levelIndex"] = index;
        // An index outside the level table is still reported as levelIndex, but without a
        // bestScore.
        if (index >= 0 && index < static_cast<int>(SceneSwitcher::levels.size()))
            hole["bestScore"] = switcher->getLevelScore(SceneSwitcher::levels[static_cast<size_t>(index)]);
    }
    state["hole"] = hole;
}
