#pragma once
// The rows of a statistics column that hold something.  A column has 500
// rows but most hold nothing, so only the rows up to the last one written
// are kept: a graph's memory follows its data.
//
// Reading a row past the kept ones (the const []) gives the blank entry;
// writing one (the non-const []) extends the kept rows to it, the new ones
// blank.  Code that only reads goes through a const column, or stops at
// size().  Rows live in blocks that never move, so a reference to a row
// stays valid while a later row is written (a swap of two rows, a row read
// while another is set).
#include <algorithm>
#include <array>
#include <compare>
#include <cstddef>
#include <iterator>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

template <class T> class QvStatRows {
    static constexpr size_t kBlock = 32;
    using Block = std::array<T, kBlock>;

    template <bool Const> class Iter {
        using Owner = std::conditional_t<Const, const QvStatRows, QvStatRows>;

    public:
        using iterator_category = std::random_access_iterator_tag;
        using iterator_concept = std::random_access_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = std::conditional_t<Const, const T*, T*>;
        using reference = std::conditional_t<Const, const T&, T&>;

        Iter() = default;
        Iter(Owner* rows, size_t at) : m_rows(rows), m_at(at) {}
        operator Iter<true>() const requires(!Const) { return {m_rows, m_at}; }

        reference operator*() const { return m_rows->Row(m_at); }
        pointer operator->() const { return &m_rows->Row(m_at); }
        reference operator[](difference_type d) const { return m_rows->Row(m_at + size_t(d)); }
        Iter& operator++() { return ++m_at, *this; }
        Iter& operator--() { return --m_at, *this; }
        Iter operator++(int) { return {m_rows, m_at++}; }
        Iter operator--(int) { return {m_rows, m_at--}; }
        Iter& operator+=(difference_type d) { return m_at += size_t(d), *this; }
        Iter& operator-=(difference_type d) { return m_at -= size_t(d), *this; }
        friend Iter operator+(Iter i, difference_type d) { return i += d; }
        friend Iter operator+(difference_type d, Iter i) { return i += d; }
        friend Iter operator-(Iter i, difference_type d) { return i -= d; }
        friend difference_type operator-(const Iter& a, const Iter& b) {
            return difference_type(a.m_at) - difference_type(b.m_at);
        }
        friend bool operator==(const Iter& a, const Iter& b) { return a.m_at == b.m_at; }
        friend auto operator<=>(const Iter& a, const Iter& b) { return a.m_at <=> b.m_at; }

    private:
        Owner* m_rows = nullptr;
        size_t m_at = 0;
    };

public:
    using value_type = T;
    using iterator = Iter<false>;
    using const_iterator = Iter<true>;

    QvStatRows() = default;
    explicit QvStatRows(const T& blank) : m_blank(blank) {}
    QvStatRows(const QvStatRows& other) { *this = other; }
    QvStatRows(QvStatRows&& other) noexcept { *this = std::move(other); }
    // The kept rows only, into the blocks already held, so that rows that
    // stay keep their place.
    QvStatRows& operator=(const QvStatRows& other) {
        if (&other == this)
            return *this;
        const size_t blocks = BlocksFor(other.m_size);
        if (m_blocks.size() > blocks)
            m_blocks.resize(blocks);
        for (size_t b = 0; b < blocks; ++b) {
            if (b < m_blocks.size())
                *m_blocks[b] = *other.m_blocks[b];
            else
                m_blocks.push_back(std::make_unique<Block>(*other.m_blocks[b]));
        }
        m_size = other.m_size;
        m_blank = other.m_blank;
        return *this;
    }
    QvStatRows& operator=(QvStatRows&& other) noexcept {
        m_blocks = std::move(other.m_blocks);
        other.m_blocks.clear();
        m_size = std::exchange(other.m_size, 0);
        m_blank = std::move(other.m_blank);
        return *this;
    }

    // The rows kept: every row from size() on is blank.
    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }

    const T& operator[](size_t row) const { return row < m_size ? Row(row) : m_blank; }
    // For writing: keeps every row up to `row`.
    T& operator[](size_t row) {
        if (row >= m_size)
            resize(row + 1);
        return Row(row);
    }

    // Keeps `count` rows: the ones added are blank, the ones dropped free
    // their memory.
    void resize(size_t count) {
        if (count < m_size) {
            m_blocks.resize(BlocksFor(count));
        } else {
            reserve(count);
            for (size_t r = m_size; r < count; ++r)
                Row(r) = m_blank;
        }
        m_size = count;
    }
    // Room for `count` rows, so that writing a row below it allocates
    // nothing; the rows kept stay as they are.
    void reserve(size_t count) {
        const size_t blocks = BlocksFor(count);
        if (m_blocks.size() >= blocks)
            return;
        m_blocks.reserve(blocks);
        while (m_blocks.size() < blocks)
            m_blocks.push_back(std::make_unique<Block>());
    }
    // Frees the room past the kept rows.
    void shrink_to_fit() { m_blocks.resize(BlocksFor(m_size)); }
    void clear() {
        m_blocks.clear();
        m_size = 0;
    }
    // Drops the rows at the end that `isBlank` holds for.
    template <class IsBlank> void TrimBack(IsBlank isBlank) {
        size_t kept = m_size;
        while (kept > 0 && isBlank(Row(kept - 1)))
            --kept;
        resize(kept);
    }

    // Equal when every row reads the same, kept or not.
    friend bool operator==(const QvStatRows& a, const QvStatRows& b) {
        for (size_t r = 0; r < std::max(a.m_size, b.m_size); ++r) {
            if (!(a[r] == b[r]))
                return false;
        }
        return a.m_blank == b.m_blank;
    }

    // What a row past the kept ones reads as.
    const T& blank() const { return m_blank; }
    void SetBlank(const T& blank) { m_blank = blank; }

    iterator begin() { return {this, 0}; }
    iterator end() { return {this, m_size}; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, m_size}; }

private:
    static size_t BlocksFor(size_t rows) { return (rows + kBlock - 1) / kBlock; }
    T& Row(size_t r) { return (*m_blocks[r / kBlock])[r % kBlock]; }
    const T& Row(size_t r) const { return (*m_blocks[r / kBlock])[r % kBlock]; }

    std::vector<std::unique_ptr<Block>> m_blocks;
    size_t m_size = 0;
    T m_blank{};
};
