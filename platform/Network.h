#pragma once
// What the platform tells about the network, without the game sending
// anything: whether the device has a network to reach the internet by, and
// a ping the caller polls (the only call that sends a packet, and only to
// the address it is given).
#include <memory>
#include <string>

namespace engine {

class Ping {
public:
    virtual ~Ping() = default;
    // True once the answer came back, or once it is clear none will.
    virtual bool isDone() = 0;
    // Round trip in milliseconds; -1 while not done or when there was no answer.
    virtual int time() const = 0;
};

// An ICMP echo to an IPv4 address. It is done at once with time -1 when the
// address is no IPv4 address or the system gives us no ICMP socket.
std::unique_ptr<Ping> startIcmpPing(const std::string& address);

// Whether an interface other than the loopback is up with an address.
bool hasNetworkInterface();

}  // namespace engine
