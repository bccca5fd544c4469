#pragma once

#include "tovrin/ui/interaction.hpp"
#include "tovrin/ui/metrics.hpp"
#include "tovrin/ui/palette.hpp"
#include "tovrin/ui/view.hpp"

#include <concepts>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#pragma GCC visibility push(default)

namespace tovrin::ui {

namespace pill_picker {
/// A shared-geometry namespace of its own for each picker made.
std::string newThumbNamespace();
/// The cell of one option: its label in the picker's type and colours, the accent capsule (the
/// thumb) behind it when selected, tappable on its capsule.
View cell(View label, bool selected, std::function<void()> tapped, const std::string& thumbSpace);
/// The track around the cells, and the selection feedback keyed on `selectionKey`.
View track(std::vector<View> cells, std::string selectionKey);
} // namespace pill_picker

/// A pill-shaped segmented picker: one cell per option, in order, on a `Palette.sunken` capsule;
/// the selected option's cell draws the accent capsule (the thumb, shared geometry "thumb" in the
/// picker's own namespace), so a change of selection slides one thumb with `Motion.scope`. Tapping
/// another option sets the selection once, inside `Motion.scope`; tapping the selected one
/// changes nothing. The selection feedback plays whenever the selection changes (options are
/// told apart by their hash). The picker reads the binding each time its body is made.
template <class Option>
requires std::equality_comparable<Option> && requires(const Option& o) {
    { std::hash<Option>{}(o) } -> std::convertible_to<std::size_t>;
}
class PillPicker {
public:
    using Label = std::function<View(const Option&)>;

    PillPicker(Binding<Option> selection, std::vector<Option> options, Label label)
        : selection_(std::move(selection)), options_(std::move(options)), label_(std::move(label)),
          thumb_(pill_picker::newThumbNamespace()) {}

    View body() const {
        const Option current = selection_.get();
        std::vector<View> cells;
        cells.reserve(options_.size());
        for (const Option& option : options_) {
            const bool selected = option == current;
            cells.push_back(pill_picker::cell(
                label_(option), selected,
                [selection = selection_, option] {
                    if (selection.get() == option) {
                        return;
                    }
                    withAnimation(Motion::scope, [&] { selection.set(option); });
                },
                thumb_));
        }
        return pill_picker::track(std::move(cells), std::to_string(std::hash<Option>{}(current)));
    }
    operator View() const { return body(); } // NOLINT: a component is a view

    /// The picker's shared-geometry namespace, made with it.
    const std::string& thumbNamespace() const { return thumb_; }

private:
    Binding<Option> selection_;
    std::vector<Option> options_;
    Label label_;
    std::string thumb_;
};

} // namespace tovrin::ui

#pragma GCC visibility pop
