// The registry's view of a component: fields read and written through it reach the
// component's own members, also when Component is not its first base class.

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

#include <gtest/gtest.h>

namespace tessavel {
namespace {

struct Listener {
    virtual ~Listener() = default;
    int heard = 0;
};

class SecondBase : public Listener, public Component {
    TESSAVEL_COMPONENT(SecondBase)
public:
    int count = 7;
    std::string label = "seven";
};

void SecondBase::describe(TypeBuilder<SecondBase>& type) {
    type.field("count", &SecondBase::count).field("label", &SecondBase::label).field("heard", &SecondBase::heard);
}

TEST(Registry, FieldsOfAComponentWhoseFirstBaseIsNotComponent) {
    Engine engine;
    engine.registry().add<SecondBase>();
    const TypeInfo* info = engine.registry().find("SecondBase");
    ASSERT_NE(info, nullptr);
    SceneObject* o = engine.createObject("Holder");
    auto& c = o->addComponent<SecondBase>();
    Component* asComponent = &c;
    EXPECT_EQ(*info->field("count")->get(asComponent).as<int>(), 7);
    EXPECT_EQ(*info->field("label")->get(asComponent).as<std::string>(), "seven");
    ASSERT_TRUE(info->field("heard")->set(asComponent, Value(3)));
    EXPECT_EQ(c.heard, 3);

    SceneObject* copy = engine.instantiate(*o);
    auto* copied = copy->getComponent<SecondBase>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->count, 7);
    EXPECT_EQ(copied->heard, 3);
}

} // namespace
} // namespace tessavel
