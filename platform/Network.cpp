/*
 * Measures one ICMP echo round trip without blocking, and searches the interface list for a usable
 * network. startIcmpPing builds an IcmpPing whose constructor opens the socket and sends the
 * single packet; from then on the caller drives it by polling isDone, which reads replies and
 * stores the time. A bad address, no socket or a failed send ends the ping at once with time -1.
 */
#include "platform/Network.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <netinet/ip.h>
#include <netinet/ip_icmp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

namespace engine {

namespace {

// Adds the data as big-endian 16-bit words, folds the carries back in and inverts the sum. One
// fold can carry again, hence the loop: 0x2fffe becomes 0x10000, then 1. htons puts the result in
// network order, so the caller can copy its bytes straight into the packet.
uint16_t checksum(const uint8_t* data, size_t size) {
    uint32_t sum = 0;
    for (size_t i = 0; i + 1 < size; i += 2) sum += uint32_t(data[i] << 8 | data[i + 1]);
    if (size % 2) sum += uint32_t(data[size - 1] << 8);
    while (sum >> 16) sum = (sum & 0xffff) + (sum >> 16);
    return htons(uint16_t(~sum));
}

class IcmpPing final : public Ping {
public:
    explicit IcmpPing(const std::string& address) {
        sockaddr_in to{};
        to.sin_family = AF_INET;
        if (inet_pton(AF_INET, address.c_str(), &to.sin_addr) != 1) {
            done_ = true;
            return;
        }
        // An unprivileged echo socket where the system allows it, else a raw one.
        fd_ = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK, IPPROTO_ICMP);
        if (fd_ < 0) {
            fd_ = socket(AF_INET, SOCK_RAW | SOCK_NONBLOCK, IPPROTO_ICMP);
            raw_ = fd_ >= 0;
        }
        if (fd_ < 0) {
            done_ = true;
            return;
        }
        uint8_t packet[16] = {};
        packet[0] = ICMP_ECHO;
        id_ = uint16_t(getpid() & 0xffff);
        packet[4] = uint8_t(id_ >> 8);
        packet[5] = uint8_t(id_);
        packet[7] = kSequence;
        std::memcpy(packet + 8, "carwash", 7);
        // The checksum field, bytes 2 and 3, must still be zero here, since the sum covers the
        // whole packet.
        const uint16_t sum = checksum(packet, sizeof packet);
        std::memcpy(packet + 2, &sum, 2);
        started_ = std::chrono::steady_clock::now();
        if (sendto(fd_, packet, sizeof packet, 0, reinterpret_cast<sockaddr*>(&to), sizeof to) < 0)
            finish(-1);
    }
    ~IcmpPing() override {
        if (fd_ >= 0) close(fd_);
    }

    bool isDone() override {
        while (!done_) {
            uint8_t buffer[512];
            const ssize_t n = recv(fd_, buffer, sizeof buffer, 0);
            if (n < 0) break;  // nothing yet (or an error: it stays undone, the caller times out)
            // A packet that doesn't match is dropped and the loop reads on, so one poll can clear
            // several.
            if (isOurReply(buffer, size_t(n))) {
                // The clock stops at the poll that reads the reply, so the time includes any wait
                // for that poll.
                const auto elapsed = std::chrono::steady_clock::now() - started_;
                finish(int(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count()));
            }
        }
        return done_;
    }
    int time() const override { return time_; }

private:
    static constexpr uint8_t kSequence = 1;

    bool isOurReply(const uint8_t* data, size_t size) const {
        if (raw_) {  // a raw socket hands over the IP header too
            if (size < 20) return false;
            // The low four bits give the header length in 32-bit words: 0x45 means 5 * 4 = 20
            // bytes.
            const size_t header = size_t(data[0] & 0x0f) * 4;
            if (size < header) return false;
            data += header;
            size -= header;
        }
        if (size < 8 || data[0] != ICMP_ECHOREPLY || data[7] != kSequence) return false;
        // The kernel sets the id of an unprivileged echo socket itself.
        return !raw_ || (uint16_t(data[4] << 8 | data[5]) == id_);
    }
    void finish(int ms) {
        done_ = true;
        time_ = ms;
    }

    int fd_ = -1;
    bool raw_ = false;
    bool done_ = false;
    int time_ = -1;
    uint16_t id_ = 0;
    std::chrono::steady_clock::time_point started_;
};

}  // namespace

std::unique_ptr<Ping> startIcmpPing(const std::string& address) {
    return std::make_unique<IcmpPing>(address);
}

bool hasNetworkInterface() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool found = false;
    for (ifaddrs* i = list; i && !found; i = i->ifa_next) {
        // An interface without an address can have a null ifa_addr, so that is tested before
        // sa_family is read.
        if (!i->ifa_addr || (i->ifa_flags & IFF_LOOPBACK) || !(i->ifa_flags & IFF_UP)) continue;
        const int family = i->ifa_addr->sa_family;
        found = family == AF_INET || family == AF_INET6;
    }
    freeifaddrs(list);
    return found;
}

}  // namespace engine
