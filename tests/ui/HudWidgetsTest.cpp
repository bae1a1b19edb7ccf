// The HUD's text formats, the gauge's needle, the countdown, the end dialog's text and the live
// ranking's rows (placed, hidden past the sixth, gliding to a new place in both coordinates).
#include "balance/B.h"
#include "engine/core/Engine.h"
#include "engine/ui/UiFactory.h"
#include "ui/CarStateUI.h"
#include "ui/CountdownUI.h"
#include "ui/HudTexts.h"
#include "ui/RaceRatingPlayerUI.h"
#include "ui/RankingRows.h"

#include <gtest/gtest.h>

namespace {

TEST(HudTexts, FormatsAsPlayersReadThem) {
    EXPECT_EQ(HudTexts::LapText(1, 3), "1/3");
    // Halves round away from zero: 12.5 gives 13 and -12.5 gives -13, where rounding to even would
    // give 12 and -12.
    const struct {
        float points;
        const char* text;
    } points[] = {{12.5f, "13"}, {12.4f, "12"}, {-12.5f, "-13"},
                  {0.4f, "0"},   {0, "0"},      {1234567.0f, "1234567"}};
    for (const auto& c : points)
        EXPECT_EQ(HudTexts::PointsText(c.points), c.text) << c.points;
    EXPECT_EQ(HudTexts::MultiplierText(4), "x4");
    const struct {
        float kmh;
        const char* text;
    } speeds[] = {{7.9f, "008"}, {145.2f, "145"}, {72.4f, "072"}, {0, "000"}, {312.6f, "313"}};
    // SpeedText takes metres per second, so the table's km/h are divided by 3.6: 72.4 km/h goes in
    // as about 20.1 and comes out rounded and padded to three digits as 072.
    for (const auto& c : speeds)
        EXPECT_EQ(HudTexts::SpeedText(c.kmh / 3.6f), c.text) << c.kmh;
    EXPECT_EQ(HudTexts::DriftRankingName(2, "Emma(b)"), "2:Emma(b)");
}

TEST(CarStateUI, TheNeedleSweepsFromTheMinimumToTheMaximumAngleAndBeyond) {
    Engine engine;
    auto* gauge = GameObject::Create("Gauge")->AddComponent<CarStateUI>();
    // The angle is -315 * rpm / maximum: 3500 of 7000 gives -157.5. It is not clamped, so 8400 of
    // 7000 gives -378.
    const struct { float rpm, degrees; } cases[] = {{0, 0}, {3500, -157.5f}, {7000, -315}, {8400, -378}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(gauge->ArrowAngle(c.rpm, 7000), c.degrees) << c.rpm;
}

TEST(CountdownUI, CountsTheWholeSecondsLeftThenSaysGo) {
    Engine engine;
    auto* countdown = GameObject::Create("Countdown")->AddComponent<CountdownUI>();
    // The text is 3 minus the whole seconds elapsed: 2.5 leaves 1. At 3.2 that would be 0, yet the
    // 1 stays until the second argument is true.
    const struct {
        float elapsed;
        const char* text;
    } cases[] = {{0, "3"}, {0.99f, "3"}, {1.0f, "2"}, {2.5f, "1"}, {3.2f, "1"}};
    for (const auto& c : cases)
        EXPECT_EQ(countdown->TextAt(c.elapsed, false), c.text) << c.elapsed;
    EXPECT_EQ(countdown->TextAt(3.2f, true), "GO!");
}

// A car of the ranking as far as its rows care.
struct Racer {
    std::string name;
    const std::string& PlayerName() const { return name; }
};

// Supplies what RankingRows leaves open: the cars in ranking order and the texts of one row. The
// list is returned by reference, so a test changes the ranking by swapping entries of order and
// asking for an update.
class TestRanking final : public RankingRows<Racer, RaceRatingPlayerUI> {
public:
    std::vector<Racer*> order;

protected:
    const std::vector<Racer*>& AllCars() const override { return order; }
    void Fill(RaceRatingPlayerUI& row, const Racer& racer, int index) override {
        row.UpdateData(racer.name, index + 1, "");
    }
};

class Ranking : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(B::LoadError(), "");
        Canvas* canvas = UiFactory::CreateCanvas("Canvas");
        RectTransform* parent = UiFactory::CreateRect("Rows", *canvas->rectTransform());
        m_Ranking = parent->gameObject()->AddComponent<TestRanking>();
        m_Ranking->RowsParent = parent;
        m_Ranking->PlayerUIRef = Template("Row", [](GameObject& go) {
            RectTransform& rect = *go.AddComponent<RectTransform>();
            auto* row = go.AddComponent<RaceRatingPlayerUI>();
            row->PlayerNameText = UiFactory::CreateText("Name", rect, "", 30);
            row->PositionText = UiFactory::CreateText("Position", rect, "", 30);
        });
        // Rows one above the other: the offset has no horizontal part.
        m_Ranking->FirstPanelPosition = {10, -10};
        m_Ranking->OffsetToNextPosition = {0, -64};
        // All racers are created before any address is taken: push_back can move the vector's
        // elements, which would leave dangling pointers in order and wrong keys in the rows'
        // dictionary.
        for (int i = 0; i < 8; ++i)
            m_Racers.push_back({"Driver " + std::to_string(i + 1)});
        for (Racer& racer : m_Racers)
            m_Ranking->order.push_back(&racer);
    }
    // Takes the racer's index in m_Racers, not the place, so the same number follows one driver's
    // row through a swap; at() throws if the racer has no row yet.
    RaceRatingPlayerUI& RowOf(int racer) {
        return *m_Ranking->PanelCarStatisticsDict.at(&m_Racers[racer]).Get();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            m_Engine.StepFrame(1.0f / 60);
    }

    Engine m_Engine;
    TestRanking* m_Ranking = nullptr;
    std::vector<Racer> m_Racers;
};

TEST_F(Ranking, RowsStandAtTheirPlacesAndRowsPastTheSixthAreHidden) {
    m_Ranking->UpdatePlayersList();
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        RaceRatingPlayerUI& row = RowOf(i);
        EXPECT_EQ(row.PositionText->text(), std::to_string(i + 1));
        EXPECT_EQ(row.PlayerNameText->text(), m_Racers[i].name);
        EXPECT_EQ(row.Rect()->anchoredPosition(), (Vector2{10, -10 - 64.0f * static_cast<float>(i)}));
        // Rows 6 and 7 are still filled and placed, the last at y -458; only their objects are
        // inactive.
        EXPECT_EQ(row.gameObject()->activeSelf(), i < 6);
    }
}

TEST_F(Ranking, ARowThatChangesPlaceGlidesThereInBothCoordinates) {
    m_Ranking->UpdatePlayersList();
    Frames(1);
    // Driver 3 goes from y -138 to -10 and driver 1 the other way.
    std::swap(m_Ranking->order[0], m_Ranking->order[2]);
    m_Ranking->UpdateRating();
    EXPECT_EQ(RowOf(2).PositionText->text(), "1") << "the texts change at once";
    // Three frames are 0.05 s, about 20 units at 400 a second, so the row should be near -118,
    // strictly between both places.
    Frames(3);
    const float y = RowOf(2).Rect()->anchoredPosition().y;
    EXPECT_GT(y, -138.0f) << "on its way up";
    EXPECT_LT(y, -10.0f);
    // 128 units at 400 units a second: about a third of a second.
    Frames(30);
    EXPECT_EQ(RowOf(2).Rect()->anchoredPosition(), (Vector2{10, -10}));
    EXPECT_EQ(RowOf(0).Rect()->anchoredPosition(), (Vector2{10, -138}));
}

} // namespace
