#pragma once

#include "platform/drawing.h"

#include <string>
#include <vector>

// A drawing context that records what is drawn, for tests of the board's
// geometry without pixels. Its fonts have a character cell of the selected
// height, no external leading and an average width of two fifths of it.
class CRecordingDrawing : public platform::DrawingContext {
public:
    struct TFill {
        platform::Rect rect;
        platform::Color color;
    };
    struct TLine {
        int x0, y0, x1, y1;
        int penWidth;
        platform::Color color;
    };
    struct TText {
        std::string text;
        platform::Rect rect;
        uint32_t format;
        int fontHeight;
        platform::Color color;
    };

    void FillRect(const platform::Rect& rect, platform::Color color) override {
        fills.push_back({rect, color});
    }
    void SelectPen(int width, platform::Color color) override {
        m_penWidth = width;
        m_penColor = color;
    }
    void Line(int x0, int y0, int x1, int y1) override {
        lines.push_back({x0, y0, x1, y1, m_penWidth, m_penColor});
    }
    void SelectFont(int height) override {
        m_fontHeight = height;
        fontsSelected.push_back(height);
    }
    platform::TextMetrics GetTextMetrics() override {
        return {m_fontHeight, 0, m_fontHeight * 2 / 5};
    }
    void SetTextColor(platform::Color color) override { m_textColor = color; }
    void DrawText(std::string_view text, const platform::Rect& rect, uint32_t format) override {
        texts.push_back({std::string(text), rect, format, m_fontHeight, m_textColor});
    }

    // The texts drawn inside the rectangle, by their rectangle's top-left corner.
    std::vector<TText> TextsFrom(const platform::Rect& area) const {
        std::vector<TText> found;
        for (const TText& text : texts) {
            if (text.rect.left >= area.left && text.rect.left < area.right &&
                text.rect.top >= area.top && text.rect.top < area.bottom) {
                found.push_back(text);
            }
        }
        return found;
    }

    std::vector<TFill> fills;
    std::vector<TLine> lines;
    std::vector<TText> texts;
    std::vector<int> fontsSelected;

private:
    int m_penWidth = 0;
    platform::Color m_penColor = 0;
    int m_fontHeight = 0;
    platform::Color m_textColor = 0;
};
