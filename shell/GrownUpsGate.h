#pragma once
// The grown-ups' gate in front of every address that leaves the game (store
// page, privacy policy, more games): a sum written in words, "thirty-four
// plus seven", answered on a keypad of ten digits. A child who cannot read
// yet, tapping at random, gets two digits right once in a hundred tries, and
// every wrong answer closes the gate. Only the right answer opens the address.
#include <functional>
#include <string>

#include "platform/Component.h"

namespace engine {
class Text;
}

class GrownUpsGate : public engine::Behaviour<GrownUpsGate> {
public:
    engine::Handle<engine::Text> question;  // the sum in words
    engine::Handle<engine::Text> answer;    // the digits typed so far
    int first = 0, second = 0;              // the sum asked for
    std::string typed;

    // Shows the gate for url; open is called once the answer is right.
    void Ask(std::string url, std::function<void()> open);
    void Digit(int digit);
    void Cancel();
    const std::string& address() const { return url_; }
    bool waiting() const { return bool(open_); }

    // 0 to 99 in words: "zero", "seven", "forty-two".
    static std::string NumberWords(int n);
    const engine::MethodTable& methods() const override;

private:
    void showTyped();
    void close();

    std::string url_;
    std::function<void()> open_;
};
