/*
 * Keeps a singly linked list whose nodes it frees itself; additions go in front and searches start
 * there, so of several equal entries the newest is found or removed first.
 */
#include "toolkit/core/PairList.h"

#include <new>

PairList::~PairList() {
    while (first) {
        PairNode* node = first;
        first = node->next;
        delete node;
    }
}

void PairList::pushFront(PairNode* node) {
    if (!node) return;
    node->next = first;
    first = node;
}

bool PairList::pushFront(uint16_t key, uint16_t value) {
    PairNode* node = new (std::nothrow) PairNode{key, value, nullptr};
    if (!node) return false;
    pushFront(node);
    return true;
}

// link points at the pointer that leads to the node, either first or a predecessor's next, so
// unlinking the head needs no special case.
bool PairList::removeFirst(bool byKey, uint16_t wanted) {
    for (PairNode** link = &first; *link; link = &(*link)->next) {
        PairNode* node = *link;
        if ((byKey ? node->key : node->value) == wanted) {
            *link = node->next;
            delete node;
            return true;
        }
    }
    return false;
}

bool PairList::removeByValue(uint16_t value) {
    return removeFirst(false, value);
}
bool PairList::removeByKey(uint16_t key) {
    return removeFirst(true, key);
}

bool PairList::containsValue(uint16_t value) const {
    for (const PairNode* node = first; node; node = node->next)
        if (node->value == value) return true;
    return false;
}
