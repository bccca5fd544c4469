/*
 * Looks kinds up by name and lists their names, walking the compile-time list of WidgetKinds, so
 * that a kind added there takes part without a change here.
 */
#include "widget_kinds.hpp"

#include <vector>

namespace tovrin::host {

std::optional<AnyKind> kindNamed(std::string_view name) {
    std::optional<AnyKind> found;
    forEachKind([&]<class Kind>(std::type_identity<Kind> kind) {
        if (Kind::name == name) {
            found = kind;
        }
    });
    return found;
}

std::optional<NameConfiguration> kindConfiguration(std::string_view name) {
    const auto kind = kindNamed(name);
    if (!kind) {
        return std::nullopt;
    }
    // std::visit needs one return type, so `configuration` has to have the same type in every
    // kind.
    return std::visit([]<class Kind>(std::type_identity<Kind>) { return Kind::configuration; },
                      *kind);
}

namespace {

std::string joined(const std::vector<std::string_view>& names, std::string_view last) {
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // For the names a, b and c: nothing before a, ", " before b and `last` before c. A single
        // name gets no separator.
        text += i == 0 ? "" : i + 1 == names.size() ? last : ", ";
        text += names[i];
    }
    return text;
}

} // namespace

std::string kindNames(std::string_view last) {
    return joined({WidgetKinds::names.begin(), WidgetKinds::names.end()}, last);
}

std::string timelineKindNames() {
    std::vector<std::string_view> names;
    forEachKind([&]<class Kind>(std::type_identity<Kind>) {
        if (Kind::hasTimeline) {
            names.push_back(Kind::name);
        }
    });
    return joined(names, ", ");
}

} // namespace tovrin::host
