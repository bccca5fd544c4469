/*
 * Builds the menu of one placed widget and turns the choices made in it into actions. Each item's
 * signal only queues its action, which the main loop runs after the emission. A refresh goes
 * straight to the live widget, while name, size and removal go through `Desktop::edit` under the
 * placement's id, so that the placement file changes and the desktop follows it. The menu is made
 * anew each time it is asked for and destroyed once it has closed.
 */
#include "widget_menu.hpp"

#include "desktop.hpp"
#include "main_loop.hpp"
#include "widget_kinds.hpp"

#include <functional>
#include <string>
#include <vector>

namespace tovrin::host {

namespace {

/// A signal's action, and whether it applies at the moment of the emission.
struct SignalAction {
    // Runs later, from the main loop, when the menu may already be gone.
    std::function<void()> action;
    // Asked during the emission, while the item still exists and has the state the signal reports.
    std::function<bool()> applies;
};

/// Runs `action` from the main loop once the signal's emission is over (a menu item's action may
/// destroy the window the menu belongs to).
void onSignal(
    gpointer instance, const char* signal, std::function<void()> action,
    std::function<bool()> applies = [] { return true; }) {
    // The connection owns the `SignalAction`: GLib calls the deleter when the closure goes, which
    // is at the latest when the item is destroyed.
    g_signal_connect_data(
        instance, signal, G_CALLBACK(+[](GtkWidget*, gpointer data) {
            const auto& connected = *static_cast<SignalAction*>(data);
            if (!connected.applies()) {
                return;
            }
            gtk_support::onMainLoop(connected.action);
        }),
        new SignalAction{std::move(action), std::move(applies)},
        [](gpointer data, GClosure*) { delete static_cast<SignalAction*>(data); }, GConnectFlags{});
}

// Asks for the name in a modal dialog and returns once it is answered; an answer other than Save,
// closing the window included, leaves the placement as it was.
void editName(PlacedWidget& placed, const NameConfiguration& words) {
    const std::string title(words.dialogTitle);
    const std::string prompt(words.prompt);
    const std::string hint(words.emptyHint);
    GtkWidget* dialog =
        gtk_dialog_new_with_buttons(title.c_str(), nullptr, GTK_DIALOG_MODAL, "_Cancel",
                                    GTK_RESPONSE_CANCEL, "_Save", GTK_RESPONSE_ACCEPT, nullptr);
    // Together with the entry's `activates_default`, this makes Enter in the text field answer
    // Save.
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_ACCEPT);
    GtkWidget* entry = gtk_entry_new();
    // A placement without a name starts with an empty field, which lets the hint show.
    gtk_entry_set_text(GTK_ENTRY(entry), placed.placement.name.value_or("").c_str());
    gtk_entry_set_activates_default(GTK_ENTRY(entry), TRUE);
    gtk_entry_set_placeholder_text(GTK_ENTRY(entry), hint.c_str());
    GtkWidget* area = gtk_dialog_get_content_area(GTK_DIALOG(dialog));
    gtk_container_set_border_width(GTK_CONTAINER(area), 12);
    gtk_container_add(GTK_CONTAINER(area), gtk_label_new(prompt.c_str()));
    gtk_container_add(GTK_CONTAINER(area), entry);
    gtk_widget_show_all(dialog);
    const int response = gtk_dialog_run(GTK_DIALOG(dialog));
    // Copied before the dialog is destroyed, because the text belongs to the entry inside it.
    std::string name = gtk_entry_get_text(GTK_ENTRY(entry));
    gtk_widget_destroy(dialog);
    if (response != GTK_RESPONSE_ACCEPT) {
        return;
    }
    // Trims spaces and tabs at both ends: in "  ab " the first kept character is at 2 and the last
    // at 3, so 3 - 2 + 1 = 2 characters remain. Text of blanks alone has no first character and
    // becomes empty, as `substr` would throw on `npos`.
    const auto first = name.find_first_not_of(" \t");
    name = first == std::string::npos
               ? ""
               : name.substr(first, name.find_last_not_of(" \t") - first + 1);
    placed.desktop->edit(placed.placement.id, [&](Placement& placement) {
        placement.name = name.empty() ? std::nullopt : std::optional(name);
        return true;
    });
}

} // namespace

void showWidgetMenu(PlacedWidget& placed, GdkEventButton* event) {
    Desktop* desktop = placed.desktop;
    // Copied out so that the size and removal actions hold only the desktop and the number; they
    // run after the emission and do not need this widget to be there still.
    const int id = placed.placement.id;
    GtkWidget* menu = gtk_menu_new();
    const auto item = [&](const char* label, std::function<void()> action) {
        GtkWidget* entry = gtk_menu_item_new_with_label(label);
        onSignal(entry, "activate", std::move(action));
        gtk_menu_shell_append(GTK_MENU_SHELL(menu), entry);
    };
    PlacedWidget* raw = &placed;
    item("Refresh now", [raw] { raw->live->refreshNow(); });
    // Only a kind that has a configuration gets the item for its name.
    if (const auto words = kindConfiguration(placed.placement.kind)) {
        item(std::string(words->menuItem).c_str(), [raw, words] { editName(*raw, *words); });
    }
    const auto families = placed.live->widget().families();
    // With a single size there is nothing to choose, so the submenu is left out.
    if (families.size() > 1) {
        GtkWidget* sizes = gtk_menu_new();
        GSList* group = nullptr;
        std::vector<GtkWidget*> choices;
        for (const auto family : families) {
            const std::string label(widgets::familyName(family));
            GtkWidget* choice = gtk_radio_menu_item_new_with_label(group, label.c_str());
            // Read again after each item: GTK puts a new member at the head of the group's list,
            // so the earlier pointer no longer names the whole group. The null group of the first
            // item starts a new one.
            group = gtk_radio_menu_item_get_group(GTK_RADIO_MENU_ITEM(choice));
            gtk_check_menu_item_set_active(GTK_CHECK_MENU_ITEM(choice),
                                           family == placed.placement.family);
            gtk_menu_shell_append(GTK_MENU_SHELL(sizes), choice);
            choices.push_back(choice);
        }
        // Connected once the group is set: choosing one turns another off, which toggles it too,
        // so only the choice turned on counts.
        for (std::size_t i = 0; i < choices.size(); ++i) {
            const auto family = families[i];
            onSignal(
                choices[i], "toggled",
                [desktop, id, family] {
                    // Answering true keeps the entry with its new size; the removal below answers
                    // false to drop it.
                    desktop->edit(id, [family](Placement& placement) {
                        placement.family = family;
                        return true;
                    });
                },
                [choice = choices[i]] {
                    return gtk_check_menu_item_get_active(GTK_CHECK_MENU_ITEM(choice)) == TRUE;
                });
        }
        GtkWidget* size = gtk_menu_item_new_with_label("Size");
        gtk_menu_item_set_submenu(GTK_MENU_ITEM(size), sizes);
        gtk_menu_shell_append(GTK_MENU_SHELL(menu), size);
    }
    gtk_menu_shell_append(GTK_MENU_SHELL(menu), gtk_separator_menu_item_new());
    item("Remove", [desktop, id] { desktop->edit(id, [](Placement&) { return false; }); });
    // GTK closes the menu before it activates the chosen item. Destroying the menu right here
    // would take the item away before its action was queued, so the destruction waits for an idle
    // moment.
    g_signal_connect(menu, "deactivate", G_CALLBACK(+[](GtkWidget* shown) {
                         g_idle_add(
                             [](gpointer data) -> gboolean {
                                 gtk_widget_destroy(GTK_WIDGET(data));
                                 return G_SOURCE_REMOVE;
                             },
                             shown);
                     }),
                     nullptr);
    gtk_widget_show_all(menu);
    // The menu is attached to no widget, so nothing but the handler above destroys it. The button
    // event gives GTK the pointer's place and the time for its grab.
    gtk_menu_popup_at_pointer(GTK_MENU(menu), reinterpret_cast<GdkEvent*>(event));
}

} // namespace tovrin::host
