/*
 * Prints the descriptors of the compiled-in widget kinds, either as readable text or as one line
 * of JSON. Both forms walk the same freshly built list, so they show the same widgets in the same
 * order. Nothing is asked of a provider or the network, and the result is always status 0.
 */
#include "list_command.hpp"

#include "command_inputs.hpp"
#include "tovrin/json/codec.hpp"
#include "tovrin/widgets/family.hpp"
#include "widget_kinds.hpp"

#include <iostream>
#include <string>
#include <string_view>
#include <vector>

namespace tovrin::host {

namespace {

std::string joined(const std::vector<widgets::WidgetFamily>& families) {
    std::string text;
    for (const auto family : families) {
        // The separator goes before each name but the first, which is known by the text still
        // being empty.
        text += text.empty() ? "" : ", ";
        text += widgets::familyName(family);
    }
    return text;
}

/// The kinds' widgets, in order.
std::vector<widgets::WidgetDescriptor> kindDescriptors() {
    std::vector<widgets::WidgetDescriptor> descriptors;
    // Kind is known at compile time only, so the type_identity argument carries the type and the
    // lambda calls its static descriptor().
    forEachKind(
        [&]<class Kind>(std::type_identity<Kind>) { descriptors.push_back(Kind::descriptor()); });
    return descriptors;
}

/// The bundle's widgets as one JSON array (docs/json-output.md).
std::string widgetsJSON() {
    // Every text here is the bundle's own, so each one encodes.
    const auto text = [](std::string_view value) { return *json::encodeText(value); };
    std::string out = "[";
    for (const auto& widget : kindDescriptors()) {
        // A length above 1 means that something follows the opening bracket, so the next widget
        // needs a comma; with no kinds the result is "[]".
        out += (out.size() > 1 ? "," : "");
        out += "{\"kind\":" + text(widget.kind) + ",\"displayName\":" + text(widget.displayName) +
               ",\"description\":" + text(widget.description) + ",\"families\":[";
        for (std::size_t i = 0; i < widget.families.size(); ++i) {
            out += (i > 0 ? "," : "") + text(widgets::familyName(widget.families[i]));
        }
        out += ']';
        // An empty intent marks a widget without configuration. The key is then left out, not
        // written as null, while the text form says "none".
        if (!widget.configuration.intent.empty()) {
            out += ",\"configuration\":{\"intent\":" + text(widget.configuration.intent) +
                   ",\"parameters\":[";
            for (std::size_t i = 0; i < widget.configuration.parameters.size(); ++i) {
                const auto& parameter = widget.configuration.parameters[i];
                // The std::string is needed because two character pointers cannot be added; the
                // line above for families has a std::string on its right already.
                out += std::string(i > 0 ? "," : "") + "{\"name\":" + text(parameter.name) +
                       ",\"type\":\"text\",\"default\":" + text(parameter.defaultValue) + '}';
            }
            out += "]}";
        }
        out += '}';
    }
    return out + ']';
}

int list(bool asJSON) {
    if (asJSON) {
        std::cout << widgetsJSON() << '\n';
        return 0;
    }
    for (const auto& widget : kindDescriptors()) {
        std::cout << widget.kind << "  \"" << widget.displayName << "\"\n  " << widget.description
                  << "\n  families: " << joined(widget.families) << '\n';
        if (widget.configuration.intent.empty()) {
            std::cout << "  configuration: none\n";
        } else {
            std::cout << "  configuration: " << widget.configuration.intent;
            for (const auto& parameter : widget.configuration.parameters) {
                std::cout << " (" << parameter.name << ": text, default \""
                          << parameter.defaultValue << "\")";
            }
            std::cout << '\n';
        }
    }
    return 0;
}

} // namespace

app::Action listCommand(const app::Invocation& invocation) {
    // The flag is read now and captured by value, so the action does not depend on the invocation
    // living on.
    return [asJSON = invocation.given(jsonFlag())] { return list(asJSON); };
}

} // namespace tovrin::host
