/*
 * Describes the survey's screen as a tree of ScreenNode entries with roles, names, values, keys
 * and states. describeSurveyScreen starts the walk from the application and offers
 * describeSurveyView ahead of the toolkit's describeControl; describeSurveyView chooses a handler
 * by the view's dynamic type and answers notMine for the rest. The survey window is returned as a
 * leaf whose child nodes are assembled here, which lets each answer button and its separate text
 * become one radio entry.
 */
#include "survey/describeSurvey.h"

#include "survey/NolanDialog.h"
#include "survey/ScaleDialog.h"
#include "survey/SurveyApp.h"
#include "survey/SurveyWindow.h"
#include "survey/describeTexts.h"
#include "toolkit/controls/TextView.h"
#include "toolkit/controls/describeControls.h"
#include "toolkit/core/Application.h"
#include "toolkit/core/Group.h"

#include <algorithm>

namespace {

// The smallest rectangle covering both. A button at x 5, width 32, and its text at x 53, width
// 304, give x 5 and width max(37, 357) - 5 = 352.
ScreenRect unite(const ScreenRect& a, const ScreenRect& b) {
    const int x = std::min(a.x, b.x), y = std::min(a.y, b.y);
    return ScreenRect{x, y, std::max(a.x + a.w, b.x + b.w) - x, std::max(a.y + a.h, b.y + b.h) - y};
}

// A child view as the walk would describe it on its own.
ScreenNode controlNode(View& view, const View* focused) {
    ScreenNode node;
    node.rect = screenRectOf(view);
    node.id = objectId(&view);
    if (&view == focused) node.states |= stFocused;
    if (view.state & sfDisabled) node.states |= stDisabled;
    describeControl(view, node);
    return node;
}

// Only the name is wanted, so no focused view is passed; a label that was never created reads as
// empty text.
std::string labelText(View* label) {
    if (!label) return "";
    ScreenNode node = controlNode(*label, nullptr);
    return node.name;
}

ScreenNode answerGroup(SurveyWindow& window, const View* focused, const std::string& name) {
    ScreenNode group;
    group.role = Role::radioGroup;
    // No view stands for the group, so its id is taken from the window's state member, which keeps
    // it apart from the window's own id.
    group.id = objectId(&window.state);
    group.name = name;
    // At position 0 there is no question, and 0 matches none of the answers 1 to 5.
    const int stored = window.state.position > 0 ? window.state.answers[window.state.position] : 0;
    for (int i = 0; i < SurveyWindow::answerCount; ++i) {
        Button* button = window.answerButton[i];
        // A missing button is skipped without renumbering: the others keep i + 1 as their key and
        // answer.
        if (!button) continue;
        ScreenNode radio = controlNode(*button, focused);
        radio.role = Role::radio;
        radio.action = NodeAction::select;
        radio.name = labelText(window.answerLabel[i]);
        // The digit answers wherever the focus is in the window.
        if (!radio.has(stDisabled)) radio.key = std::to_string(i + 1);
        radio.states &= uint16_t(~stDefault);
        // Checked follows the stored answer, not the focus: on an unanswered question button 3 is
        // selected, yet no radio is checked.
        if (stored == i + 1) radio.states |= stChecked;
        if (window.answerLabel[i])
            radio.rect = unite(radio.rect, screenRectOf(*window.answerLabel[i]));
        // The first radio sets the rectangle outright, so the group's initial one is never united
        // in. The test has to come before push_back.
        group.rect = group.children.empty() ? radio.rect : unite(group.rect, radio.rect);
        group.children.push_back(std::move(radio));
    }
    return group;
}

Described describeSurveyWindow(SurveyWindow& window, ScreenNode& node) {
    node.role = Role::window;
    node.name = trimmedScreenText(window.title);
    const View* focused = application ? focusedView(*application) : nullptr;
    const std::string counter = labelText(window.counterLabel);
    const std::string statement = labelText(window.questionLabel);
    for (View* label :
         {static_cast<View*>(window.counterLabel), static_cast<View*>(window.questionLabel)})
        if (label && (label->state & sfVisible)) {
            // An empty text, such as the question label when no question is current, adds no node.
            ScreenNode text = controlNode(*label, focused);
            if (!text.name.empty()) node.children.push_back(std::move(text));
        }
    node.children.push_back(answerGroup(window, focused, questionGroupName(counter, statement)));
    // The application's keys for the two: Left arrow (or Backspace) and Right arrow.
    const std::pair<Button*, const char*> steps[] = {{window.previousButton, "Left"},
                                                     {window.nextButton, "Right"}};
    for (const auto& [button, key] : steps) {
        if (!button) continue;
        ScreenNode step = controlNode(*button, focused);
        // On question 1 Previous is disabled, so Left is not offered for it.
        if (!step.has(stDisabled)) step.key = key;
        node.children.push_back(std::move(step));
    }
    // The children were added above; letting the walk descend would list the same buttons and
    // labels a second time.
    return Described::leaf;
}

// The scale's three end labels are the first three texts of its dialog.
Described describeScale(ScaleView& scale, ScreenNode& node) {
    std::string labels[3];
    int found = 0;
    // Relies on the order of the owner's views: other kinds are skipped, but a further TextView
    // ahead of the three labels would shift them. Labels not found stay empty.
    for (View* v = scale.owner ? scale.owner->first : nullptr; v && found < 3; v = v->next)
        if (auto* text = dynamic_cast<TextView*>(v))
            labels[found++] = trimmedScreenText(text->text);
    node.role = Role::image;
    node.name = "Scale";
    node.value = scaleWords(scale.value, labels[0], labels[1], labels[2]);
    return Described::leaf;
}

Described describeChart(NolanChartView& chart, ScreenNode& node) {
    node.role = Role::image;
    node.name = "Nolan Chart";
    std::string words;
    auto add = [&words](const std::string& part) {
        if (!words.empty()) words += ' ';
        words += part;
    };
    // Only the parts the chart is currently showing are put into words, joined by single spaces.
    if (chart.showQuadrants) add(quadrantsWords());
    if (chart.showUser) add(userPositionWords(chart.economic, chart.personal));
    if (chart.showPositions) add(positionsWords());
    node.value = words;
    return Described::leaf;
}

// While the End of Survey dialog is shown Alt-E is End survey's key, which is greyed, and does
// not reach the dialog: its Exit button is pressed by the bare letter.
Described describeEndDialogButton(Button& button, ScreenNode& node) {
    const Described made = describeControl(button, node);
    // describeControl has to run first, as it supplies the key tested here; buttons with another
    // key keep it.
    if (node.key == "Alt+E") node.key = "E";
    return made;
}

bool inEndDialog(View& view) {
    auto* app = dynamic_cast<SurveyApp*>(application);
    if (!app || !app->endDialog || !endDialogShown) return false;
    // Climbs the owners, so a button nested in a group inside the dialog counts as well.
    for (View* v = view.owner; v; v = v->owner)
        if (v == app->endDialog) return true;
    return false;
}

} // namespace

Described describeSurveyView(View& view, ScreenNode& node) {
    if (auto* window = dynamic_cast<SurveyWindow*>(&view))
        return describeSurveyWindow(*window, node);
    // A button outside the End of Survey dialog falls through to notMine and is left to
    // describeControl.
    if (auto* button = dynamic_cast<Button*>(&view); button && inEndDialog(view))
        return describeEndDialogButton(*button, node);
    if (auto* scale = dynamic_cast<ScaleView*>(&view)) return describeScale(*scale, node);
    if (auto* chart = dynamic_cast<NolanChartView*>(&view)) return describeChart(*chart, node);
    return Described::notMine;
}

ScreenNode describeSurveyScreen() {
    // Without an application the caller still gets a root node, with no children.
    if (!application) {
        ScreenNode empty;
        empty.role = Role::application;
        return empty;
    }
    return describeViewTree(*application, {describeSurveyView, describeControl});
}
