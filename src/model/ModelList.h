#pragma once
#include <cstddef>
#include <iterator>
#include <memory>
#include <vector>

// An ordered list that owns its objects: adding hands the object over,
// deleting or clearing destroys it. Entries keep insertion order and are
// reached by position; iterating yields plain pointers, so callers walk a
// list with `for (TEOutFider* f : shield->OutFiders)`.
//
// The entries' array is made at the first Add and freed by Clear: every
// model object carries several lists (a feeder or a cable inherits a
// switchboard's), nearly all of them stay empty, and an empty list is then
// one null pointer.
template <class T>
class TOwnedList {
public:
    class const_iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = T*;
        using difference_type = std::ptrdiff_t;
        using pointer = T* const*;
        using reference = T*;

        const_iterator() = default;
        explicit const_iterator(const std::unique_ptr<T>* it) : it_(it) {}
        T* operator*() const { return it_->get(); }
        const_iterator& operator++() { ++it_; return *this; }
        const_iterator operator++(int) { const_iterator old = *this; ++it_; return old; }
        const_iterator& operator--() { --it_; return *this; }
        difference_type operator-(const const_iterator& other) const { return it_ - other.it_; }
        const_iterator operator+(difference_type n) const { return const_iterator(it_ + n); }
        bool operator==(const const_iterator& other) const = default;

    private:
        const std::unique_ptr<T>* it_ = nullptr;
    };

    TOwnedList() = default;
    TOwnedList(const TOwnedList&) = delete;
    TOwnedList& operator=(const TOwnedList&) = delete;

    int Count() const { return items_ ? static_cast<int>(items_->size()) : 0; }
    bool IsEmpty() const { return Count() == 0; }

    // The entry at a position, or nullptr outside the list.
    T* At(int index) const
    {
        return index >= 0 && index < Count() ? (*items_)[static_cast<std::size_t>(index)].get() : nullptr;
    }
    T* operator[](int index) const { return At(index); }
    T* First() const { return At(0); }
    T* Last() const { return At(Count() - 1); }

    // Position of an object in the list, -1 when it is not there.
    int IndexOf(const T* item) const
    {
        for (int i = 0; i < Count(); ++i)
            if ((*items_)[static_cast<std::size_t>(i)].get() == item)
                return i;
        return -1;
    }

    // Appends and takes ownership; returns the object.
    T* Add(std::unique_ptr<T> item)
    {
        if (!items_)
            items_ = std::make_unique<std::vector<std::unique_ptr<T>>>();
        items_->push_back(std::move(item));
        return items_->back().get();
    }

    // Removes the entry and hands it back to the caller.
    std::unique_ptr<T> Extract(int index)
    {
        if (index < 0 || index >= Count())
            return nullptr;
        auto it = items_->begin() + index;
        std::unique_ptr<T> item = std::move(*it);
        items_->erase(it);
        return item;
    }

    // Destroys the entry at a position; the others keep their order.
    void Delete(int index) { Extract(index).reset(); }

    // Destroys every entry, last first. An entry's destructor may still
    // read the list, so the array goes only once it is empty.
    void Clear()
    {
        while (items_ && !items_->empty())
            items_->pop_back();
        items_.reset();
    }

    const_iterator begin() const { return const_iterator(items_ ? items_->data() : nullptr); }
    const_iterator end() const { return const_iterator(items_ ? items_->data() + items_->size() : nullptr); }

private:
    std::unique_ptr<std::vector<std::unique_ptr<T>>> items_;
};
