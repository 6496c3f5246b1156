/*
 * Asks a sum and runs the stored action only when the two digits typed match it. Ask sets up the
 * question and keeps the action in open_, which also marks the gate as waiting; Digit collects the
 * answer and decides at the second digit. A right answer, a wrong one and Cancel all end in close,
 * which drops the action, so a new attempt needs a new Ask.
 */
#include "shell/GrownUpsGate.h"

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/ui/Text.h"
#include "shell/SoundManager.h"

std::string GrownUpsGate::NumberWords(int n) {
    static const char* const ones[] = {"zero",    "one",     "two",       "three",    "four",
                                       "five",    "six",     "seven",     "eight",    "nine",
                                       "ten",     "eleven",  "twelve",    "thirteen", "fourteen",
                                       "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
    static const char* const tens[] = {"",      "",      "twenty",  "thirty", "forty",
                                       "fifty", "sixty", "seventy", "eighty", "ninety"};
    // Numbers outside the tables come back as figures, so 100 gives "100".
    if (n < 0 || n > 99) return std::to_string(n);
    if (n < 20) return ones[n];
    // 42 gives "forty" and then "-two"; 40 has no remainder and stays "forty".
    std::string words = tens[n / 10];
    if (n % 10) words += std::string("-") + ones[n % 10];
    return words;
}

void GrownUpsGate::Ask(std::string url, std::function<void()> open) {
    url_ = std::move(url);
    open_ = std::move(open);
    // Always a two-digit answer, so a single tap never decides.
    first = random().range(12, 60);
    // Even at the outer bounds the sum runs from 12 + 3 = 15 to 60 + 10 = 70, so it has two
    // digits.
    second = random().range(3, 10);
    typed.clear();
    if (question)
        question->text = "What is " + NumberWords(first) + " plus " + NumberWords(second) + "?";
    showTyped();
    object().setActive(true);
    object().setAsLastSibling();
    log().info("grown-ups' gate asked before " + url_);
}

void GrownUpsGate::Digit(int digit) {
    // Digits are ignored once the gate has closed, since close empties open_.
    if (!open_ || digit < 0 || digit > 9) return;
    if (SoundManager* sm = SoundManager::Instance()) sm->Play_ButtonClick();
    typed += char('0' + digit);
    showTyped();
    if (typed.size() < 2) return;
    // typed holds exactly two characters from 0 to 9 here, so the conversion cannot throw.
    if (std::stoi(typed) != first + second) {
        log().info("grown-ups' gate: wrong answer, " + url_ + " stays closed");
        if (SoundManager* sm = SoundManager::Instance()) sm->Play_Error();
        close();
        return;
    }
    log().info("grown-ups' gate passed");
    // The action is moved out first because close clears open_, and it runs last so that an action
    // which calls Ask again does not have its new question closed.
    auto open = std::move(open_);
    close();
    open();
}

void GrownUpsGate::Cancel() {
    if (open_) log().info("grown-ups' gate closed, " + url_ + " stays closed");
    close();
}

void GrownUpsGate::showTyped() {
    if (!answer) return;
    std::string shown;
    // Empty places show as underscores: "_ _" at first, then "4 _" after a 4.
    for (size_t i = 0; i < 2; ++i) {
        if (i) shown += ' ';
        shown += i < typed.size() ? typed[i] : '_';
    }
    answer->text = shown;
}

void GrownUpsGate::close() {
    open_ = nullptr;
    typed.clear();
    object().setActive(false);
}

const engine::MethodTable& GrownUpsGate::methods() const {
    static const auto table = engine::MethodTable::of<GrownUpsGate>({
        {"Digit", &GrownUpsGate::Digit},
        {"Cancel", &GrownUpsGate::Cancel},
    });
    return table;
}
