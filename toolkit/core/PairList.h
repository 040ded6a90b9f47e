#pragma once
// A small owning list of (key, value) pairs, newest first. The application keeps its hot keys
// (key code -> command) and its disabled commands (values, keys 0) in two of these.

#include <cstdint>

struct PairNode {
    uint16_t key = 0;
    uint16_t value = 0;
    PairNode* next = nullptr;
};

class PairList {
public:
    PairList() = default;
    virtual ~PairList();
    PairList(const PairList&) = delete;
    PairList& operator=(const PairList&) = delete;

    // Takes ownership of a heap node and puts it in front. Null: nothing.
    void pushFront(PairNode* node);
    // Allocates the node; false when memory ran out (the list is unchanged).
    bool pushFront(uint16_t key, uint16_t value);
    // Unlink and free the first node that matches; false when none does.
    bool removeByValue(uint16_t value);
    bool removeByKey(uint16_t key);
    bool containsValue(uint16_t value) const;
    // The newest node, for walking the list through next.
    const PairNode* front() const { return first; }

private:
    bool removeFirst(bool byKey, uint16_t wanted);

    PairNode* first = nullptr;
};
