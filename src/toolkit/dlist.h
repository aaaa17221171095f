// The program's list: intrusive, doubly linked, and the owner of its elements.
#pragma once

#include <cstdlib>
#include <memory>
#include <optional>
#include <utility>

namespace halvex {

// The base of every element. A copy of an element belongs to no list.
template <class T>
struct DListNode {
    DListNode() = default;
    DListNode(const DListNode& /*other*/) {}
    DListNode& operator=(const DListNode&) = delete;

    T* prev = nullptr;
    T* next = nullptr;
};

template <class T>
class DList {
public:
    // The element that an iterator stands on must stay in the list; others may come and go.
    struct Iterator {
        using value_type = T;
        using difference_type = std::ptrdiff_t;

        T* element = nullptr;

        T& operator*() const { return *element; }
        T* operator->() const { return element; }
        Iterator& operator++() { return *this = {element->next}; }
        Iterator operator++(int) { return std::exchange(*this, {element->next}); }
        bool operator==(const Iterator&) const = default;
    };

    DList() = default;
    DList(const DList&) = delete;
    DList& operator=(const DList&) = delete;
    ~DList() { clear(); }

    int count() const { return count_; }
    bool empty() const { return count_ == 0; }
    T* head() const { return head_; }
    T* tail() const { return tail_; }
    Iterator begin() const { return {head_}; }
    Iterator end() const { return {}; }

    T& append(std::unique_ptr<T> element) { return link(tail_, nullptr, element.release()); }
    T& insertAfter(T& member, std::unique_ptr<T> element) {
        return link(&member, member.next, element.release());
    }
    T& insertBefore(T& member, std::unique_ptr<T> element) {
        return link(member.prev, &member, element.release());
    }

    // Unlinks a member and hands it over.
    std::unique_ptr<T> extract(T& member) {
        if (&member == bookmark_) {
            bookmark_ = member.next;
        } else {
            shiftBookmark(member, -1);
        }
        (member.prev ? member.prev->next : head_) = member.next;
        (member.next ? member.next->prev : tail_) = member.prev;
        member.prev = member.next = nullptr;
        --count_;
        return std::unique_ptr<T>(&member);
    }

    void remove(T& member) { extract(member); }
    void removeFirst() { remove(*head_); }
    void removeLast() { remove(*tail_); }

    void clear() {
        bookmark_ = nullptr;
        while (tail_) removeLast();
    }

    void swap(DList& other) noexcept {
        std::swap(count_, other.count_);
        std::swap(head_, other.head_);
        std::swap(tail_, other.tail_);
        bookmark_ = other.bookmark_ = nullptr;
    }

    // Counted from 0; null outside the list. Walks from the nearest of the ends and the last element found.
    T* at(int index) const {
        if (index < 0 || index >= count_) return nullptr;
        const int fromTail = count_ - 1 - index;
        if (!bookmark_ || std::abs(index - bookmarkIndex_) > std::min(index, fromTail)) {
            bookmark_ = index <= fromTail ? head_ : tail_;
            bookmarkIndex_ = index <= fromTail ? 0 : count_ - 1;
        }
        for (; bookmarkIndex_ < index; ++bookmarkIndex_) bookmark_ = bookmark_->next;
        for (; bookmarkIndex_ > index; --bookmarkIndex_) bookmark_ = bookmark_->prev;
        return bookmark_;
    }

    int indexOf(const T& member) const {
        if (const auto distance = distanceFromBookmark(member)) return bookmarkIndex_ + *distance;
        int index = 0;
        for (const T* earlier = member.prev; earlier; earlier = earlier->prev) ++index;
        return index;
    }

private:
    // A change this close to the bookmark keeps it valid, so that editing is as quick in the middle of
    // a long list as at its ends.
    static constexpr int NEARBY = 100;

    std::optional<int> distanceFromBookmark(const T& member) const {
        const T* before = bookmark_;
        const T* after = bookmark_;
        for (int distance = 0; distance <= NEARBY && (before || after); ++distance) {
            if (before == &member) return -distance;
            if (after == &member) return distance;
            if (before) before = before->prev;
            if (after) after = after->next;
        }
        return std::nullopt;
    }

    void shiftBookmark(const T& changed, int step) {
        const auto distance = distanceFromBookmark(changed);
        if (!distance) {
            bookmark_ = nullptr;
        } else if (*distance < 0) {
            bookmarkIndex_ += step;
        }
    }

    T& link(T* before, T* after, T* element) {
        element->prev = before;
        element->next = after;
        (before ? before->next : head_) = element;
        (after ? after->prev : tail_) = element;
        ++count_;
        shiftBookmark(*element, +1);
        return *element;
    }

    int count_ = 0;
    T* head_ = nullptr;
    T* tail_ = nullptr;
    mutable T* bookmark_ = nullptr;
    mutable int bookmarkIndex_ = 0;
};

}  // namespace halvex
