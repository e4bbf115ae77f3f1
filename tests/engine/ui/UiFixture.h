/*
 * Runs a whole engine for each test and plays a finger on it. Points are turned into window pixels
 * before they reach the input, and each helper then steps the engine, since input takes effect in
 * a frame. Tap and Drag are made of Down, MoveTo and Up, and Up lets go wherever the pointer was
 * last.
 */
#pragma once

#include <gmock/gmock.h>

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Template.h"
#include "engine/ui/Canvas.h"

namespace QFN {

/// An engine with a finger on it. Points are in canvas units from the middle of the screen.
class UiFixture : public testing::Test {
protected:
    static Node& Box(std::string name, Node* parent, Vec2 size, Vec2 at = {0, 0}) {
        Node& node = Node::Create(std::move(name), parent);
        node.SetSize(size);
        node.SetPosition(at);
        return node;
    }

    /// Adds a component with fields as a template would give them.
    template <class T>
    static T& Add(Node& node, const Data::Map& fields) {
        T& component = node.Add<T>();
        TypeOf<T>().Read(&component, fields);
        component.OnFieldsChanged();
        return component;
    }

    Vec2 Pixel(Vec2 point) const { return Screen::FromWorld(root, Vec3(point, 0)); }

    void Down(Vec2 point) {
        input.PointerDown(Pixel(point));
        engine.Step();
    }
    void MoveTo(Vec2 point, int frames = 4) {
        // In pixels already, unlike the target; with four frames the pointer advances a quarter of
        // the way in each.
        const Vec2 from = input.PointerPosition();
        for (int frame = 1; frame <= frames; ++frame) {
            input.PointerMove(Lerp(from, Pixel(point), static_cast<float>(frame) / frames));
            engine.Step();
        }
    }
    void Up() {
        input.PointerUp(input.PointerPosition());
        engine.Step();
    }
    void Tap(Vec2 point) {
        Down(point);
        Up();
    }
    void Drag(Vec2 from, Vec2 to, int frames = 4) {
        Down(from);
        MoveTo(to, frames);
        Up();
    }
    void Press(WindowEvent::Kind key) {
        input.Post({key});
        engine.Step();
    }

    template <class... Args>
    void Record(Signal<Args...>& signal, std::string name) {
        signal.Add(engine, [this, name] { heard.push_back(name); });
    }
    // Hands over the record and empties it, so no name is counted twice.
    std::vector<std::string> Heard() { return std::exchange(heard, {}); }

    // Declared before the engine and so destroyed after it, as the recording listeners write here.
    // The input and root below need the engine to exist first.
    std::vector<std::string> heard;
    Engine engine{{.contentDir = Engine::BuiltContentDir()}};
    Input& input = System<Input>();
    Node& root = Node::Create("root");
};

}  // namespace QFN
