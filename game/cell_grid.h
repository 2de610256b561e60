#pragma once

#include <cstdint>
#include <stdexcept>
#include <vector>

// A value per cell of a board, addressed [x][y] with x the column, sized to
// the board it was made for. Addressing a cell outside it throws rather than
// reach into memory that holds something else.
template <typename T>
class CGrid {
public:
    CGrid() = default;
    CGrid(int32_t width, int32_t height, const T& value = T{})
        : m_width(width < 0 ? 0 : width), m_height(height < 0 ? 0 : height),
          m_values(static_cast<size_t>(m_width) * static_cast<size_t>(m_height), value) {}

    int32_t Width() const { return m_width; }
    int32_t Height() const { return m_height; }
    bool Contains(int32_t x, int32_t y) const {
        return x >= 0 && y >= 0 && x < m_width && y < m_height;
    }
    void Fill(const T& value) { m_values.assign(m_values.size(), value); }

    // One column of the grid, so that grid[x][y] reads as before.
    template <typename U>
    class CColumn {
    public:
        CColumn(U* first, int32_t height) : m_first(first), m_height(height) {}
        U& operator[](int32_t y) const {
            if (y < 0 || y >= m_height) {
                throw std::out_of_range("a row outside the board");
            }
            return m_first[y];
        }

    private:
        U* m_first;
        int32_t m_height;
    };

    CColumn<T> operator[](int32_t x) { return {ColumnStart(x), m_height}; }
    CColumn<const T> operator[](int32_t x) const {
        return {const_cast<CGrid*>(this)->ColumnStart(x), m_height};
    }

    bool operator==(const CGrid&) const = default;

private:
    T* ColumnStart(int32_t x) {
        if (x < 0 || x >= m_width) {
            throw std::out_of_range("a column outside the board");
        }
        return m_values.data() + static_cast<size_t>(x) * static_cast<size_t>(m_height);
    }

    int32_t m_width = 0;
    int32_t m_height = 0;
    std::vector<T> m_values;
};
