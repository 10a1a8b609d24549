/*
 * Keeps the meter in step with the energy and tank size that GameEconomy holds; neither value is
 * cached here. A change is written there first, then UpdateFill and RefreshText read it back and
 * redraw, so calling them before the write would show the old state. UpdateFill also tells
 * listeners. The flying icons are decoration: without a pool or a target they are skipped and the
 * numbers still change.
 */
#include "economy/EnergyBar.h"

#include "economy/CurrencyUI.h"
#include "economy/DisplayPoint.h"
#include "economy/GameEconomy.h"
#include "economy/MeterTexts.h"
#include "economy/OutOfEnergyPrompt.h"
#include "economy/Pulse.h"
#include "engine/core/GameObject.h"
#include "engine/tweens/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/BouncyButton.h"
#include "framework/ObjectPooler.h"
#include "shell/GlobalSettings.h"

#include <algorithm>

namespace Main::Scripts::UserInterface {

namespace {
using Kiln::Economy::GameEconomy;
using Kiln::Utilities::ObjectPooler;
using Settings = GlobalSettings::GlobalSettings;
} // namespace

void EnergyBar::Awake() {
    RefreshText();
    UpdateFill(false);
    if (Kiln::UI::BouncyButton* button = energyButton.Get()) {
        energyButtonClicked = button->OnClick.Subscribe([this] {
            if (!IsFull()) OpenPrompt();
        });
    }
}

void EnergyBar::Start() {
    if (!GetGameObject().ActiveInHierarchy()) return;
    ObjectPooler* pools = pooler.Get();
    if (pools == nullptr) return;
    pools->AddToPool("EnergyIcon", energyIcon, 20);
    pools->AddToPool("NegativeIcon", negativeOneIcon, 10);
    pools->AddToPool("TankUpIcon", tankUpIcon, 10);
}

void EnergyBar::OpenPrompt() {
    if (OutOfEnergyPrompt* shown = prompt.Get()) shown->OpenPanelHolder();
}

void EnergyBar::AddEnergy(const Engine::Vector3& pos) {
    // A purchase always gives something, even when remote tuning sets it to nothing.
    AddEnergy(pos, std::max(Settings::Current().EnergyBuyingAmount, 1));
}

void EnergyBar::AddEnergy(const Engine::Vector3& pos, int amount) {
    if (IsFull()) return;
    FlyEnergyIcon(pos);
    Gain(amount);
    UpdateFill(true);
    RefreshText();
}

void EnergyBar::RegenEnergy(int amount, bool animatedFill) {
    if (IsFull()) return;
    Gain(amount);
    UpdateFill(animatedFill);
    RefreshText();
}

// Adds what fits: at 4 of 5 an amount of 3 finds room for 1 and ends at 5. A negative amount adds
// nothing, and energy already above the tank size stays as it is instead of being cut down.
void EnergyBar::Gain(int amount) {
    const int current = GameEconomy::CurrentEnergy();
    const int room = std::max(GameEconomy::MaxEnergy() - current, 0);
    GameEconomy::SetCurrentEnergy(current + std::clamp(amount, 0, room));
}

// More than a query: the badge changes only when this is called, so it must be asked again after a
// change of energy. It raises no event, which lets an OnEnergyBarUpdated handler call it without
// looping.
bool EnergyBar::IsFull() {
    const bool full = GameEconomy::CurrentEnergy() >= GameEconomy::MaxEnergy();
    if (Engine::GameObject* badge = plusHolder.Get()) badge->SetActive(!full);
    return full;
}

bool EnergyBar::HaveEnergy() const { return GameEconomy::CurrentEnergy() > 0; }

void EnergyBar::SpendEnergy() {
    const int current = GameEconomy::CurrentEnergy();
    if (current <= 0) return;
    // Comes before UpdateFill, which moves the marker at once: the icon starts from the fill's end
    // as it was before the spend.
    DropNegativeIcon();
    GameEconomy::SetCurrentEnergy(current - 1);
    UpdateFill(true);
    RefreshText();
}

void EnergyBar::IncreaseEnergyTank() {
    GameEconomy::SetMaxEnergy(GameEconomy::MaxEnergy() + Settings::Current().EnergyTankIncreaseAmount);
    // Without the flight the meter shows the bigger tank at once.
    RefreshText();
    UpdateFill(false);
}

void EnergyBar::IncreaseEnergyTank(const Engine::Vector3& worldPos) {
    // The tank grows but the energy does not: 5 of 5 with an increase of 2 becomes 5 of 7, so the
    // fill shrinks when redrawn.
    GameEconomy::SetMaxEnergy(GameEconomy::MaxEnergy() + Settings::Current().EnergyTankIncreaseAmount);
    ObjectPooler* pools = pooler.Get();
    Engine::GameObject* marker = target.Get();
    if (pools != nullptr && marker != nullptr) {
        if (Engine::GameObject* icon = pools->Spawn("TankUpIcon", Kiln::UI::DisplayPointOf(GetGameObject(), worldPos), GetTransform())) {
            icon->GetTransform().SetLocalScale(Engine::Vector3::One());
            Engine::Tweens::Move(icon->GetTransform(), marker->GetTransform().Position(), 1.2f)
                .SetEase(Engine::Ease::InBack)
                .SetId("energy")
                .OnComplete([icon] { icon->SetActive(false); });
        }
    }
    Engine::GameObject* background = backGround.Get();
    if (background == nullptr) {
        RefreshAfterTankUp();
        return;
    }
    // The squeeze waits 0.6 s and takes 0.5 s, so the new numbers appear after 1.1 s, just before
    // the icon lands at 1.2 s. Until then the old ones stay, unless another change redraws the
    // meter.
    Engine::Tweens::ScaleX(background->GetTransform(), 0.95f, 0.5f).SetDelay(0.6f).OnComplete([this, background] {
        RefreshAfterTankUp();
        Engine::Tweens::ScaleX(background->GetTransform(), 1.0f, 0.5f);
    });
}

void EnergyBar::RefreshAfterTankUp() {
    RefreshText();
    UpdateFill(true);
    if (Engine::Text* text = energyText.Get()) {
        Engine::Tweens::PunchScale(text->GetTransform(), {0.3f, 0.3f, 0.3f}, 0.4f, 2, 1.0f);
    }
}

void EnergyBar::UpdateFill(bool animated) {
    // Jumps a running fill to its end first. Otherwise the older tween would go on writing the
    // width against the new one, or over a width set at once.
    Engine::Tweens::Complete(Engine::TweenId(*this));
    const int maximum = GameEconomy::MaxEnergy();
    const float ratio =
        maximum > 0 ? std::clamp(static_cast<float>(GameEconomy::CurrentEnergy()) / static_cast<float>(maximum), 0.0f, 1.0f)
                    : 0.0f;
    // Spreads the ratio between the two widths: 3 of 5 is 0.6, and 91 + 0.6 * 549 gives 420.4. A
    // tank of 0 counts as empty and gets 91.
    const float width = MinWidth + ratio * (MaxWidth - MinWidth);
    Engine::RectTransform* fill = barMaskRectTransform.Get();
    if (fill != nullptr) {
        if (Engine::GameObject* marker = target.Get()) {
            Engine::Transform& placed = marker->GetTransform();
            const Engine::Vector3 at = placed.LocalPosition();
            // The marker jumps to the final end even when the fill is animated, so icons aimed at
            // it or dropped from it use the new position.
            placed.SetLocalPosition({fill->GetTransform().LocalPosition().x + width, at.y, at.z});
        }
        if (animated) {
            // Ends the last wobble so the picture is back at rest; a punch started mid-swing would
            // take the tilted angle as its base.
            Engine::Tweens::Complete("EnergyAnim");
            Engine::Tweens::To([fill] { return fill->Size().x; }, [fill](float x) { fill->SetSize({x, fill->Size().y}); },
                               width, fillDuration)
                .SetEase(fillEase)
                .SetId(Engine::TweenId(*this))
                .SetTarget(*fill);
            if (Engine::GameObject* picture = energyImage.Get()) {
                Engine::Tweens::PunchRotation(picture->GetTransform(), {0.0f, 0.0f, 10.0f}, 1.0f, 5, 1.0f)
                    .SetEase(Engine::Ease::Linear)
                    .SetId("EnergyAnim");
            }
        } else {
            fill->SetSize({width, fill->Size().y});
        }
    }
    OnEnergyBarUpdated.Invoke();
}

void EnergyBar::RefreshText() {
    if (Engine::Text* text = energyText.Get()) {
        text->SetText(EnergyText(GameEconomy::CurrentEnergy(), GameEconomy::MaxEnergy()));
    }
}

void EnergyBar::FlyEnergyIcon(const Engine::Vector3& from) {
    ObjectPooler* pools = pooler.Get();
    Engine::GameObject* arrival = targetIcon.Get();
    if (pools == nullptr || arrival == nullptr) return;
    Engine::GameObject* icon = pools->Spawn("EnergyIcon", from, GetTransform());
    if (icon == nullptr) return;
    icon->GetTransform().SetLocalScale(Engine::Vector3::One());
    // The arrival position is read once, here, so the flight does not follow a target that moves
    // meanwhile.
    Engine::Tweens::Move(icon->GetTransform(), arrival->GetTransform().Position(), 0.8f)
        .SetEase(Engine::Ease::InBack)
        .SetId("energy")
        .OnComplete([icon, arrival] {
            Kiln::UI::Pulse(arrival->GetTransform(), 0.9f);
            icon->SetActive(false);
        });
}

void EnergyBar::DropNegativeIcon() {
    ObjectPooler* pools = pooler.Get();
    Engine::GameObject* marker = target.Get();
    if (pools == nullptr || marker == nullptr) return;
    const Engine::Vector3 start = marker->GetTransform().Position();
    Engine::GameObject* icon = pools->Spawn("NegativeIcon", start, GetTransform());
    if (icon == nullptr) return;
    icon->GetTransform().SetLocalScale(Engine::Vector3::One());
    Engine::Tweens::MoveY(icon->GetTransform(), start.y - 150.0f, 0.6f)
        .SetEase(Engine::Ease::Linear)
        .SetId("negative")
        .OnComplete([icon] { icon->SetActive(false); });
}

} // namespace Main::Scripts::UserInterface
