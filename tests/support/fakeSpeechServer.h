/*
 * Accepts local socket clients on a background thread and records their speech requests for the
 * test to read. The constructor binds and listens before it starts the thread; serve then takes a
 * client and hands it to talk, which cuts the byte stream into lines, answers them and passes
 * finished texts to keep. The test's thread and the serving thread share the list of texts under a
 * mutex, and an atomic flag tells both loops to end. Check listening() before handing out
 * address(), since a failed setup leaves no server running.
 */
#pragma once
// A speech server that speaks nothing and keeps what it is asked to say: it answers the speech
// protocol (SSIP) as speech-dispatcher does, on a socket in a temporary folder of its own (a
// socket's path must be short), so that a program run with SPEECHD_ADDRESS=address() speaks to
// it. Every SPEAK's text is kept in order; CANCEL is kept as "(cancel)".

#include "tests/support/testFiles.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <poll.h>
#include <string>
#include <thread>
#include <vector>

class FakeSpeechServer {
public:
    FakeSpeechServer() : folder(makeTempFolder("speech-server")), path(folder / "speech.sock") {
        if (folder.empty()) return;
        listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // The structure starts zeroed and the copy stops one byte short, so the path is always
        // terminated.
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        if (::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(listener, 4) != 0) {
            ::close(listener);
            listener = -1;
            return;
        }
        // Started last, because the thread reads listener without a lock.
        serving = std::thread([this] { serve(); });
    }
    ~FakeSpeechServer() {
        stopping = true;
        // Joined before the socket is closed and the folder removed, so the thread never polls a
        // closed descriptor. Both loops wake at least every 50 ms to look at stopping, which keeps
        // this wait short.
        if (serving.joinable()) serving.join();
        if (listener >= 0) ::close(listener);
        std::error_code ignored;
        if (!folder.empty()) std::filesystem::remove_all(folder, ignored);
    }
    FakeSpeechServer(const FakeSpeechServer&) = delete;
    FakeSpeechServer& operator=(const FakeSpeechServer&) = delete;

    bool listening() const { return listener >= 0; }
    std::string address() const { return "unix_socket:" + path.string(); }
    // What it was asked to say, in order.
    std::vector<std::string> said() {
        std::lock_guard<std::mutex> hold(lock);
        return texts;
    }

private:
    // One client at a time, as the programs connect once.
    void serve() {
        while (!stopping) {
            pollfd waiting{listener, POLLIN, 0};
            if (::poll(&waiting, 1, 50) <= 0) continue;
            const int client = ::accept(listener, nullptr, nullptr);
            if (client < 0) continue;
            talk(client);
            ::close(client);
        }
    }

    void talk(int client) {
        std::string pending, speech;
        bool receiving = false;
        char buffer[4096];
        while (!stopping) {
            pollfd waiting{client, POLLIN, 0};
            if (::poll(&waiting, 1, 50) <= 0) continue;
            const ssize_t got = ::read(client, buffer, sizeof buffer);
            if (got <= 0) return;
            pending.append(buffer, size_t(got));
            // A read may end in mid-line or bring several lines. From "SPEAK\r\nHel", end is 5,
            // seven characters are erased, and "Hel" stays in pending until the next read
            // completes it.
            for (size_t end; (end = pending.find("\r\n")) != std::string::npos;) {
                const std::string line = pending.substr(0, end);
                pending.erase(0, end + 2);
                if (receiving) {
                    if (line == ".") {
                        receiving = false;
                        // Kept before the reply goes out, so a client that has its 225 answer can
                        // count on the text being in said().
                        keep(speech);
                        speech.clear();
                        reply(client, "225-1\r\n225 OK MESSAGE QUEUED\r\n");
                    } else {
                        // Lines are joined without a trailing break: "one" and "two" become
                        // "one\ntwo".
                        speech += (speech.empty() ? "" : "\n") + line;
                    }
                    continue;
                }
                // Without a space, find gives npos and the whole line is the command; "cancel
                // self" becomes "CANCEL".
                const std::string command = upper(line.substr(0, line.find(' ')));
                if (command == "SPEAK") {
                    receiving = true;
                    reply(client, "230 OK RECEIVING DATA\r\n");
                } else if (command == "CANCEL") {
                    keep("(cancel)");
                    reply(client, "210 OK CANCELED\r\n");
                } else if (command == "QUIT") {
                    reply(client, "231 HAPPY HACKING\r\n");
                    return;
                } else {
                    reply(client, "208 OK\r\n");
                }
            }
        }
    }

    static std::string upper(std::string text) {
        for (char& c : text)
            if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
        return text;
    }
    static void reply(int client, const char* text) {
        const ssize_t ignored = ::write(client, text, std::strlen(text));
        (void)ignored;
    }
    void keep(const std::string& text) {
        std::lock_guard<std::mutex> hold(lock);
        texts.push_back(text);
    }

    std::filesystem::path folder, path;
    int listener = -1;
    std::atomic<bool> stopping{false};
    std::thread serving;
    std::mutex lock;
    std::vector<std::string> texts;
};
