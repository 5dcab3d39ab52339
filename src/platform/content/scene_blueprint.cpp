/*
 * Turns a scene plan into live engine objects in two passes over the same nested lists. The first
 * creates objects and components in plan order and sets plain values; the second sets references,
 * which may point at objects later in the plan. Links are indices into the plan, and the table of
 * made objects is filled in that same order, so one index serves both.
 */
#include "platform/content/scene_blueprint.h"

#include <algorithm>

#include "platform/engine/object.h"
#include "platform/engine/scene.h"

namespace velorin {

namespace {

// T must be the alternative the setting holds as well as the type of the field itself: std::get
// throws std::bad_variant_access on a wrong alternative, while the cast cannot notice a wrong
// field type.
template <class T>
void assign(Component& component, const FieldSetting& setting) {
    *static_cast<T*>(setting.field->address(component)) = std::get<T>(setting.value);
}

// Plain values go in as the component is made; references wait until every object exists.
void bindValue(Component& component, const FieldSetting& setting) {
    switch (setting.field->kind) {
        case FieldKind::Int: return assign<int>(component, setting);
        case FieldKind::Float: return assign<float>(component, setting);
        case FieldKind::Bool: return assign<bool>(component, setting);
        case FieldKind::String: return assign<std::string>(component, setting);
        case FieldKind::IntList: return assign<std::vector<int>>(component, setting);
        case FieldKind::FloatList: return assign<std::vector<float>>(component, setting);
        case FieldKind::StringList: return assign<std::vector<std::string>>(component, setting);
        case FieldKind::Object:
        case FieldKind::ObjectList:
        case FieldKind::Component: return;
    }
}

Object* objectAt(std::span<Object* const> made, ObjectLink link) {
    return link.index < 0 ? nullptr : made[static_cast<std::size_t>(link.index)];
}

void bindReference(Component& component, const FieldSetting& setting,
                   std::span<Object* const> made) {
    void* field = setting.field->address(component);
    switch (setting.field->kind) {
        case FieldKind::Object:
            *static_cast<ObjectRef*>(field) = objectAt(made, std::get<ObjectLink>(setting.value));
            return;
        case FieldKind::ObjectList: {
            const auto& links = std::get<std::vector<ObjectLink>>(setting.value);
            auto& refs = *static_cast<std::vector<ObjectRef>*>(field);
            // Entries the component was constructed with are dropped. A null link still takes a
            // slot, so links 4, -1, 2 give three refs with the middle one null.
            refs.clear();
            refs.reserve(links.size());
            for (ObjectLink link : links) refs.emplace_back(objectAt(made, link));
            return;
        }
        case FieldKind::Component:
            (void)setting.field->bindComponent(field,
                                               objectAt(made, std::get<ObjectLink>(setting.value)));
            return;
        default: return;
    }
}

bool isReference(FieldKind kind) {
    return kind == FieldKind::Object || kind == FieldKind::ObjectList ||
           kind == FieldKind::Component;
}

}  // namespace

const FieldSetting* ComponentPlan::find(std::string_view field) const {
    const auto it = std::find_if(fields.begin(), fields.end(),
                                 [&](const FieldSetting& s) { return s.field->name == field; });
    return it == fields.end() ? nullptr : &*it;
}

std::vector<Component*> SceneBlueprint::build(Scene& scene) const {
    std::vector<Object*> made;
    made.reserve(objects.size());
    std::vector<Component*> components;
    for (const ObjectPlan& plan : objects) {
        // Works because parents come before their children in the plan, so the parent's entry is
        // already in `made`. A plan with a child first would index past the end.
        Object* parent = plan.parent < 0 ? nullptr : made[static_cast<std::size_t>(plan.parent)];
        Object& object = scene.create(plan.name, parent);
        object.setTag(plan.tag);
        object.setShown(plan.shown);
        if (plan.position != Vec3{}) object.setLocalPosition(plan.position);
        if (plan.rotation != Quat{}) object.setLocalRotation(plan.rotation);
        for (const ComponentPlan& c : plan.components) {
            std::unique_ptr<Component> component = c.info->create();
            for (const FieldSetting& setting : c.fields) bindValue(*component, setting);
            components.push_back(&object.attach(std::move(component)));
        }
        made.push_back(&object);
    }
    // The first pass stored components in this order, so the iterator meets the component made
    // from the plan entry at hand. Both passes must keep the same nesting, and neither may skip an
    // entry.
    auto next = components.begin();
    for (const ObjectPlan& plan : objects)
        for (const ComponentPlan& c : plan.components) {
            Component& component = **next++;
            for (const FieldSetting& setting : c.fields)
                if (isReference(setting.field->kind)) bindReference(component, setting, made);
        }
    return components;
}

}  // namespace velorin
