/*
 * Checks how a raised value travels from a channel to its listeners, first with bare listeners and
 * then with listener components in a world. The probes write "name:value" entries into one shared
 * journal, so a single comparison settles order, skips and repeats. With components a raise
 * reaches the listener, which hands the value to the subscribers of its Response, while showing or
 * hiding the object or the component adds or removes its entry in the channel. The typed tests at
 * the end repeat that relay for several payload types.
 */
#include "framework/GameEventChannels.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Kiln::GameEvents {
namespace {

using Journal = std::vector<std::string>;

// A plain listener that writes its name and may act on the channel while called.
class Probe final : public IGameEventListener<int> {
public:
    // The journal is kept by reference, so probes that share one interleave their entries in call
    // order. It has to outlive the probe.
    Probe(Journal& journal, std::string label) : log(journal), name(std::move(label)) {}
    void OnEventRaised(const int& item) override {
        // The entry is written before the hook runs, so whatever a nested raise logs comes after
        // it.
        log.push_back(name + ":" + std::to_string(item));
        // Calling an empty std::function throws, so a probe without a hook only logs.
        if (onRaised) onRaised();
    }
    std::function<void()> onRaised;

private:
    Journal& log;
    std::string name;
};

class ChannelTest : public ::testing::Test {
protected:
    // Declared ahead of the probes that refer to it: members are destroyed in reverse order, so it
    // outlives them.
    Journal journal;
    IntEvent channel;
    Probe a{journal, "a"};
    Probe b{journal, "b"};
    Probe c{journal, "c"};
};

// Registered a, b, c and called c, b, a. The expected journals of the tests below rest on this
// order.
TEST_F(ChannelTest, RaiseCallsTheLastRegisteredFirst) {
    channel.RegisterListener(a);
    channel.RegisterListener(b);
    channel.RegisterListener(c);
    channel.Raise(7);
    EXPECT_EQ(journal, (Journal{"c:7", "b:7", "a:7"}));
}

// The second registration is ignored rather than counted: one entry, and one call per raise.
TEST_F(ChannelTest, RegisteringTwiceLeavesOneEntry) {
    channel.RegisterListener(a);
    channel.RegisterListener(a);
    EXPECT_EQ(channel.ListenerCount(), 1u);
    channel.Raise(1);
    EXPECT_EQ(journal, (Journal{"a:1"}));
}

// Covers both ways of removing an absent listener, one that was never registered (b) and one
// removed a second time (a). The raise then runs on an empty channel.
TEST_F(ChannelTest, UnregisteringSomeoneNotRegisteredChangesNothing) {
    channel.RegisterListener(a);
    channel.UnregisterListener(b);
    channel.UnregisterListener(a);
    channel.UnregisterListener(a);
    channel.Raise(1);
    EXPECT_TRUE(journal.empty());
}

// b leaves in the middle of the walk, with a still to come. The first raise has to go on to a, and
// the second has to pass b over.
TEST_F(ChannelTest, AListenerLeavingInsideItsResponseDoesNotStopTheOthers) {
    channel.RegisterListener(a);
    channel.RegisterListener(b);
    channel.RegisterListener(c);
    b.onRaised = [this] { channel.UnregisterListener(b); };
    channel.Raise(1);
    channel.Raise(2);
    EXPECT_EQ(journal, (Journal{"c:1", "b:1", "a:1", "c:2", "a:2"}));
}

// c is called first and removes itself and a, the entries on both sides of b. The walk must then
// reach b exactly once: not miss it because the list shrank, nor call it again, nor call a, which
// has already left.
TEST_F(ChannelTest, AListenerRemovedBeforeItsTurnIsSkippedAndNoneIsCalledTwice) {
    channel.RegisterListener(a);
    channel.RegisterListener(b);
    channel.RegisterListener(c);
    c.onRaised = [this] {
        channel.UnregisterListener(c);
        channel.UnregisterListener(a);
    };
    channel.Raise(1);
    EXPECT_EQ(journal, (Journal{"c:1", "b:1"}));
    EXPECT_EQ(channel.ListenerCount(), 1u);
}

// b registers while 1 is being delivered and must not hear it. For 2 it is the latest registered,
// so it comes before a: "b:2", "a:2".
TEST_F(ChannelTest, AListenerJoiningDuringARaiseIsFirstCalledByTheNextOne) {
    channel.RegisterListener(a);
    a.onRaised = [this] {
        channel.RegisterListener(b);
        a.onRaised = nullptr;
    };
    channel.Raise(1);
    channel.Raise(2);
    EXPECT_EQ(journal, (Journal{"a:1", "b:2", "a:2"}));
}

// The inner raise runs to its end inside b's response, so a hears 2 before the outer raise goes on
// and gives it 1. b has left before the inner raise starts and therefore logs only once.
TEST_F(ChannelTest, ARaiseInsideARaiseReachesEveryListenerAgain) {
    channel.RegisterListener(a);
    channel.RegisterListener(b);
    b.onRaised = [this] {
        b.onRaised = nullptr;
        channel.UnregisterListener(b);
        channel.Raise(2);
    };
    channel.Raise(1);
    EXPECT_EQ(journal, (Journal{"b:1", "a:2", "a:1"}));
    EXPECT_EQ(channel.ListenerCount(), 1u);
}

class ListenerTest : public ::testing::Test {
protected:
    // The new object is already shown, so SetGameEvent registers the listener at once; tests count
    // its entry with no step in between. The world keeps the object, so a caller may drop the
    // returned reference.
    IntListener& MakeListener(const std::shared_ptr<IntEvent>& channel) {
        IntListener& listener = world.CreateObject("listener").AddComponent<IntListener>();
        listener.SetGameEvent(channel);
        return listener;
    }

    Engine::World world;
    std::shared_ptr<IntEvent> channel = std::make_shared<IntEvent>();
    std::vector<int> heard;
};

// Each value makes two hops, from channel to listener and from listener to subscriber, and arrives
// once and in order.
TEST_F(ListenerTest, RelaysEachRaiseToItsResponses) {
    IntListener& listener = MakeListener(channel);
    const Engine::Subscription response = listener.Response().Subscribe([this](int value) { heard.push_back(value); });
    channel->Raise(3);
    channel->Raise(4);
    EXPECT_EQ(heard, (std::vector<int>{3, 4}));
}

// Raise 1 falls while the object is inactive and raise 2 while the component is disabled, so 3 is
// the one value heard. Values missed while hidden are not delivered later.
TEST_F(ListenerTest, ListensOnlyWhileShown) {
    IntListener& listener = MakeListener(channel);
    const Engine::Subscription response = listener.Response().Subscribe([this](int value) { heard.push_back(value); });
    EXPECT_EQ(channel->ListenerCount(), 1u);

    listener.GetGameObject().SetActive(false);
    EXPECT_EQ(channel->ListenerCount(), 0u);
    channel->Raise(1);
    listener.GetGameObject().SetActive(true);
    // The object is active again here, so the component's own switch alone keeps it off the
    // channel.
    listener.SetEnabled(false);
    channel->Raise(2);
    listener.SetEnabled(true);
    channel->Raise(3);
    EXPECT_EQ(heard, (std::vector<int>{3}));

    world.Destroy(listener.GetGameObject());
    // The count is read after a step, so the entry need not vanish inside Destroy itself.
    world.Step();
    EXPECT_EQ(channel->ListenerCount(), 0u) << "a destroyed listener leaves no entry behind";
}

// Inside a builder the object is not shown yet, so SetGameEvent leaves the channel's count at 0.
// The entry appears by the time LoadScene returns.
TEST_F(ListenerTest, ListenersAddedByABuilderRegisterOnceShown) {
    world.RegisterScene("Scene", [this](Engine::World& w) {
        w.CreateObject("listener").AddComponent<IntListener>().SetGameEvent(channel);
        EXPECT_EQ(channel->ListenerCount(), 0u) << "not shown yet";
    });
    world.LoadScene("Scene");
    EXPECT_EQ(channel->ListenerCount(), 1u);
}

// SetGameEvent is never called here, so hiding and showing both run with a null channel.
TEST_F(ListenerTest, WithoutAChannelItNeitherRegistersNorFails) {
    IntListener& listener = world.CreateObject("listener").AddComponent<IntListener>();
    listener.GetGameObject().SetActive(false);
    listener.GetGameObject().SetActive(true);
    EXPECT_EQ(listener.GameEvent(), nullptr);
    EXPECT_EQ(channel->ListenerCount(), 0u);
}

// The first listener has no subscriber, so its share of the raise goes nowhere. The 5 must be
// heard once, through the second listener, and not twice.
TEST_F(ListenerTest, OneWithoutResponsesIgnoresRaisesAndTheOthersStillHear) {
    MakeListener(channel);
    IntListener& answering = MakeListener(channel);
    const Engine::Subscription response = answering.Response().Subscribe([this](int value) { heard.push_back(value); });
    channel->Raise(5);
    EXPECT_EQ(heard, (std::vector<int>{5}));
}

// While shown, a new channel takes over at once: the old count drops to 0 and the new one rises to
// 1. While hidden, the change touches neither count until the object is shown again.
TEST_F(ListenerTest, ChangingTheChannelWhileListeningMovesTheRegistration) {
    IntListener& listener = MakeListener(channel);
    const auto other = std::make_shared<IntEvent>();
    listener.SetGameEvent(other);
    EXPECT_EQ(channel->ListenerCount(), 0u);
    EXPECT_EQ(other->ListenerCount(), 1u);

    listener.GetGameObject().SetActive(false);
    listener.SetGameEvent(channel);
    EXPECT_EQ(channel->ListenerCount(), 0u) << "a hidden listener only remembers the channel";
    EXPECT_EQ(other->ListenerCount(), 0u);
    listener.GetGameObject().SetActive(true);
    EXPECT_EQ(channel->ListenerCount(), 1u);
}

// The second listener registered last, so it is called first and takes itself off the channel in
// the middle of the raise. The first must still hear 1, and by the next raise it is the only entry
// left.
TEST_F(ListenerTest, AResponseMayHideItsOwnListener) {
    IntListener& first = MakeListener(channel);
    IntListener& second = MakeListener(channel);
    const Engine::Subscription hides = second.Response().Subscribe([&second](int) { second.SetEnabled(false); });
    const Engine::Subscription hears = first.Response().Subscribe([this](int value) { heard.push_back(value); });
    channel->Raise(1);
    channel->Raise(2);
    EXPECT_EQ(heard, (std::vector<int>{1, 2}));
    EXPECT_EQ(channel->ListenerCount(), 1u);
}

// Every ready-made pair relays its own payload.
template <class Pair>
class ReadyMadeChannelTest : public ::testing::Test {};

// A typed test takes one type per case, so the event, listener and payload types travel together
// as the aliases of one struct.
template <class Event, class Listener, class Payload>
struct ChannelPair {
    using EventType = Event;
    using ListenerType = Listener;
    using PayloadType = Payload;
};

// Declared without a general body, so a payload type added to the pairs does not build until it
// gets its own specialisation.
template <class T>
T Sample();
template <>
Void Sample<Void>() { return {}; }
template <>
int Sample<int>() { return 42; }
// 2.5 has an exact binary form, so comparing it with == after the relay is sound; the same holds
// for the whole numbers in the vector.
template <>
float Sample<float>() { return 2.5f; }
template <>
std::string Sample<std::string>() { return "raised"; }
template <>
Engine::Vector3 Sample<Engine::Vector3>() { return {1.0f, 2.0f, 3.0f}; }

// For two Void arguments overload resolution prefers this plain function to the template, so Void
// needs no operator==.
bool Same(Void, Void) { return true; }
template <class T>
bool Same(const T& a, const T& b) { return a == b; }

using Pairs = ::testing::Types<ChannelPair<VoidEvent, VoidListener, Void>, ChannelPair<IntEvent, IntListener, int>,
                               ChannelPair<FloatEvent, FloatListener, float>,
                               ChannelPair<StringEvent, StringListener, std::string>,
                               ChannelPair<Vector3Event, Vector3Listener, Engine::Vector3>>;
// Runs the test body below once for each pair in the list.
TYPED_TEST_SUITE(ReadyMadeChannelTest, Pairs);

// Sample is called once for the raise and once for the comparison, so it has to give equal values
// each time. The size is asserted first because front() on an empty vector is undefined.
TYPED_TEST(ReadyMadeChannelTest, RelaysItsPayload) {
    using Payload = typename TypeParam::PayloadType;
    Engine::World world;
    auto channel = std::make_shared<typename TypeParam::EventType>();
    auto& listener = world.CreateObject("listener").AddComponent<typename TypeParam::ListenerType>();
    listener.SetGameEvent(channel);
    std::vector<Payload> heard;
    const Engine::Subscription response = listener.Response().Subscribe([&heard](const Payload& value) { heard.push_back(value); });
    channel->Raise(Sample<Payload>());
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_TRUE(Same(heard.front(), Sample<Payload>()));
}

// Raise is called without an argument, so the channel has to supply the payload itself.
TEST(ReadyMadeChannels, AVoidChannelRaisesWithTheEmptyPayload) {
    Engine::World world;
    auto channel = std::make_shared<VoidEvent>();
    auto& listener = world.CreateObject("listener").AddComponent<VoidListener>();
    listener.SetGameEvent(channel);
    int heard = 0;
    const Engine::Subscription response = listener.Response().Subscribe([&heard](Void) { ++heard; });
    channel->Raise();
    EXPECT_EQ(heard, 1);
}

// The payload is a pointer, so addresses are compared: the subscriber must get the very transform
// that was raised, not an equal one.
TEST(ReadyMadeChannels, ATransformChannelHandsOverTheTransform) {
    Engine::World world;
    Engine::Transform& target = world.CreateObject("target").GetTransform();
    auto channel = std::make_shared<TransformEvent>();
    auto& listener = world.CreateObject("listener").AddComponent<TransformListener>();
    listener.SetGameEvent(channel);
    Engine::Transform* heard = nullptr;
    const Engine::Subscription response = listener.Response().Subscribe([&heard](Engine::Transform* t) { heard = t; });
    channel->Raise(&target);
    EXPECT_EQ(heard, &target);
}

} // namespace
} // namespace Kiln::GameEvents
