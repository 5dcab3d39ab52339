/*
 * Runs the checks that fit a component by trying a fixed table in order. An entry made by checkAs
 * passes a component that is not of its class, so checkComponent needs no knowledge of the type
 * and returns the first failure it meets.
 */
#include "platform/content/component_checks.h"

#include <array>

#include "platform/roads/lamp.h"
#include "platform/roads/road_feature.h"
#include "platform/roads/road_network_root.h"
#include "platform/roads/road_node.h"
#include "platform/roads/road_segment.h"
#include "platform/ui/button.h"
#include "platform/ui/control_pad.h"
#include "platform/ui/input_field.h"
#include "platform/ui/screen_rect.h"
#include "platform/ui/slider.h"
#include "platform/visual/shape.h"

namespace velorin {

namespace {

// Taking the member function as a template argument gives the checks of different classes one
// plain function type, so that they fit in a single array.
template <class T, Status (T::*Check)() const>
Status checkAs(const Component& component) {
    const auto* typed = dynamic_cast<const T*>(&component);
    return typed ? (typed->*Check)() : Status{};
}

// A class's check runs only if it is listed here. checkMarkerOnRoad takes the component itself and
// so needs no checkAs.
constexpr std::array kChecks{
    &checkAs<Button, &Button::checkBinding>,
    &checkAs<ControlPad, &ControlPad::check>,
    &checkAs<InputField, &InputField::checkBinding>,
    &checkAs<ScreenRect, &ScreenRect::check>,
    &checkAs<Slider, &Slider::checkBinding>,
    &checkAs<Shape, &Shape::check>,
    &checkAs<RoadNode, &RoadNode::check>,
    &checkAs<RoadSegment, &RoadSegment::check>,
    &checkAs<RoadFeature, &RoadFeature::check>,
    &checkAs<Lamp, &Lamp::check>,
    &checkAs<RoadNetworkRoot, &RoadNetworkRoot::check>,
    &checkMarkerOnRoad,
};

}  // namespace

Status checkComponent(const Component& component) {
    for (const auto check : kChecks)
        if (Status checked = check(component); !checked) return checked;
    return {};
}

}  // namespace velorin
