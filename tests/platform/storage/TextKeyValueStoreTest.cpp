// The save data kept as typed text (the web build's store over localStorage), here over a map.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "platform/storage/TextKeyValueStore.h"
#include "support/ErrorLog.h"

namespace {

/// A text store in memory that can be told to refuse writes, shared with the test.
struct MapStorage : TextStorage {
    // Not owned: the map belongs to the fixture and outlives each store made over it, so a second
    // store on the same map can play a page reload.
    std::map<std::string, std::string>* texts;
    std::string refusal;  ///< returned by every Set while not empty
    explicit MapStorage(std::map<std::string, std::string>* texts) : texts(texts) {}

    std::optional<std::string> Get(const std::string& key) override {
        auto it = texts->find(key);
        return it == texts->end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    // An empty return means the text was stored. While refusal is set the map is left untouched,
    // so the old value can still be read back.
    std::string Set(const std::string& key, const std::string& value) override {
        if (refusal.empty()) (*texts)[key] = value;
        return refusal;
    }
    void Remove(const std::string& key) override { texts->erase(key); }
    std::vector<std::string> Keys() override {
        std::vector<std::string> keys;
        // The keys are copied out, so a caller can Remove while walking the list without
        // disturbing the map's iteration.
        for (const auto& [key, value] : *texts) keys.push_back(key);
        return keys;
    }
};

struct TextStore : testing::Test {
    std::map<std::string, std::string> texts;
    // The store owns this object; the raw pointer is kept so that a test can set refusal later.
    // The member order matters: texts and storage must exist before store is built, and texts must
    // outlive it.
    MapStorage* storage = new MapStorage(&texts);
    TextKeyValueStore store{std::unique_ptr<TextStorage>(storage)};
};

}  // namespace

TEST_F(TextStore, EveryWriteIsInTheTextStoreWhenTheCallReturnsAndReadsBackInAFreshStore) {
    store.SetInt("BestScore", 137);
    // The stored key is the name behind a "mitosis/" prefix, and the text carries its type in
    // front: 137 becomes "i:137".
    EXPECT_EQ(texts.at("mitosis/BestScore"), "i:137") << "nothing waits for a later flush";
    store.SetFloat("Volume", 0.1f);
    store.SetString("Name", "细胞 \"x\"\n");

    // A reload: a new store over what the browser kept.
    TextKeyValueStore reloaded(std::make_unique<MapStorage>(&texts));
    EXPECT_EQ(reloaded.GetInt("BestScore", 0), 137);
    // The comparison is exact, so text that rounded 0.1f to a neighbouring float would fail.
    EXPECT_EQ(reloaded.GetFloat("Volume", 0.0f), 0.1f) << "the float comes back bit for bit";
    EXPECT_EQ(reloaded.GetString("Name", ""), "细胞 \"x\"\n");
    EXPECT_TRUE(reloaded.HasKey("Name"));
}

TEST_F(TextStore, AValueReadAsAnotherTypeOrTextThatIsNoValueGivesTheDefault) {
    store.SetInt("Count", 5);
    EXPECT_EQ(store.GetFloat("Count", -1.0f), -1.0f);
    EXPECT_EQ(store.GetString("Count", "none"), "none");

    // Text written by hand in the browser's storage, or by another version of the game.
    const struct {
        const char* text;
        int expected;
    } cases[] = {
        {"i:42", 42}, {"i:-7", -7}, {"i:", 9},   {"i:12x", 9},         {"i: 12", 9},
        {"i:+12", 9}, {"42", 9},    {"f:42", 9}, {"i:99999999999", 9}, {"", 9},
    };
    // Everything after "i:" must be a plain int that fits: a trailing "x", a leading space, a plus
    // sign or 99999999999 (beyond 32 bits) all give the default, 9.
    for (const auto& c : cases) {
        // Written straight into the map behind the store's back, so the read only sees it if the
        // store keeps no copy of its own.
        texts["mitosis/Hand"] = c.text;
        EXPECT_EQ(store.GetInt("Hand", 9), c.expected) << '"' << c.text << '"';
    }
    texts["mitosis/Hand"] = "f:nonsense";
    EXPECT_EQ(store.GetFloat("Hand", 2.5f), 2.5f);
}

TEST_F(TextStore, DeleteAllLeavesOtherPagesKeysAloneAndDeleteKeyRemovesOne) {
    // This key lacks the "mitosis/" prefix, so DeleteAll has to pick by prefix rather than empty
    // the whole storage.
    texts["other-game/BestScore"] = "999";
    store.SetInt("A", 1);
    store.SetInt("B", 2);
    store.DeleteKey("A");
    EXPECT_FALSE(store.HasKey("A"));
    EXPECT_TRUE(store.HasKey("B"));
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("B"));
    EXPECT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts.count("other-game/BestScore"), 1u);
}

TEST_F(TextStore, ARefusedWriteLogsOneErrorNamingTheKeyAndKeepsTheOldValue) {
    store.SetInt("BestScore", 10);
    storage->refusal = "QuotaExceededError";
    ErrorLog errors;
    store.SetInt("BestScore", 11);
    ASSERT_EQ(errors.count(), 1);
    EXPECT_TRUE(errors.Mentions("BestScore"));
    EXPECT_TRUE(errors.Mentions("QuotaExceededError"));
    EXPECT_EQ(store.GetInt("BestScore", 0), 10);
}

TEST_F(TextStore, RaisesAnIntOnlyOverASmallerIntOrTextThatIsNoInt) {
    const struct {
        std::optional<std::string> text;  ///< what the browser holds before; none: nothing
        bool writes;
        const char* after;
        std::optional<std::string> unreadable;  ///< what UnreadableInt says before the write
    } cases[] = {
        {std::nullopt, true, "i:5", std::nullopt},
        {"i:7", false, "i:7", std::nullopt},
        {"i:5", false, "i:5", std::nullopt},
        {"i:-3", true, "i:5", std::nullopt},
        {"i:99999999999", true, "i:5", "text \"i:99999999999\""},
        {"i:12x", true, "i:5", "text \"i:12x\""},
        {"f:19.5", true, "i:5", "text \"f:19.5\""},
        {"s:19", true, "i:5", "text \"s:19\""},
        {"19", true, "i:5", "text \"19\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.value_or("nothing"));
        texts.clear();
        if (c.text) texts["mitosis/BestScore"] = *c.text;
        // Asked before the write, because SetIntIfGreater replaces the unreadable text with "i:5".
        // An equal or larger int stays, but "f:19.5" and "s:19" are no ints and lose to 5.
        EXPECT_EQ(store.UnreadableInt("BestScore"), c.unreadable);
        EXPECT_EQ(store.SetIntIfGreater("BestScore", 5), c.writes);
        EXPECT_EQ(texts["mitosis/BestScore"], c.after);
    }

    texts["mitosis/BestScore"] = "i:2";
    // 3 beats the stored 2, so only the refusal can make the call return false.
    storage->refusal = "QuotaExceededError";
    ErrorLog errors;
    EXPECT_FALSE(store.SetIntIfGreater("BestScore", 3)) << "a refused write did not write";
    EXPECT_EQ(errors.count(), 1);
    EXPECT_EQ(texts["mitosis/BestScore"], "i:2");
}
