#!/usr/bin/env python3
"""Writes the armoury of the bundled scenario into content/.

The YAML files in content/ are the source of truth that qzc compiles; this
script only keeps the numbers of a few hundred rows on one curve. It rewrites
the generated rows of items.yaml (the rows the game names by number are kept
as they stand in the file), recipes.yaml, box_rewards.yaml, wares.yaml,
shop_stock.yaml, the armoury's rows of fusion.yaml and the common and rare
items of monsters.yaml. Run it from the repository root:

    python3 tools/itemgen/itemgen.py

A tier runs from 1 (what a new party buys) to 13 (the top of the tower); it
sets the chest level, the price, the damage or armour and the difficulty of
identification.
"""

import math
import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
CONTENT = ROOT / "content"

# Rows the game names by number: their text in items.yaml is kept whole.
FIXED = {23, 37, 56, 65, 142, 215, 270, 275, 543, 658, 670, 830} | set(range(804, 826))
ROWS = 846

# ---- class, alignment and monster-type words ---------------------------------

FIGHTERS = ["戦士", "ワルキュリア", "侍", "ロード", "魔剣士"]
CASTERS = ["魔導士", "賢者", "陰陽師", "錬金術師"]
ALL_BUT_MONK = FIGHTERS + CASTERS + ["僧侶", "盗賊", "バード", "忍者"]
LIGHT = ["盗賊", "バード", "忍者"]

HUMAN, UNDEAD, BEAST, INSECT, SPIRIT, DRAGON, CONSTRUCT, TOWER, GIANT, SLIME, DEMON, PLANT = (
    1, 2, 4, 8, 16, 32, 64, 128, 256, 512, 1024, 2048)
FLYER = 16384


def chest_level(tier):
    return min(35, max(1, 3 * tier - 4))


def round_price(p):
    if p < 100:
        return int(round(p))
    digits = int(math.floor(math.log10(p))) - 1
    return int(round(p / 10 ** digits) * 10 ** digits)


def price(tier, base):
    return round_price(base * 2.1 ** (tier - 1))


def dice_for(average, count):
    """[count, sides, bonus] whose average is close to `average`."""
    bonus = max(0, int(average // 6) - count)
    sides = max(2, int(round(2 * (average - bonus) / count - 1)))
    return [count, sides, bonus]


class Item:
    def __init__(self, name, unid, kind, tier, **fields):
        self.name, self.unid, self.kind, self.tier = name, unid, kind, tier
        self.fields = fields
        self.no = 0
        self.stock = 0
        self.family = kind
        self.note = fields.pop("note", None)


ITEMS = []


def add(item, stock=0):
    item.stock = stock
    ITEMS.append(item)
    return item


# ---- weapons -----------------------------------------------------------------
# family: (classes, damage factor, hit bonus, dice count bonus, off hand,
# two-handed, reach, attacks)
FAMILIES = {
    "短剣": (ALL_BUT_MONK, 0.6, 1, 0, 1, 0, 1, 1),
    "小剣": (FIGHTERS + LIGHT, 0.8, 1, 0, 1, 0, 1, 1),
    "剣": (FIGHTERS, 1.0, 0, 0, 0, 0, 1, 1),
    "大剣": (["戦士", "ロード", "魔剣士", "侍"], 1.45, -1, 1, 0, 1, 1, 1),
    "刀": (["侍"], 1.15, 1, 0, 0, 0, 1, 1),
    "聖剣": (["ロード"], 1.2, 2, 0, 0, 0, 1, 1),
    "魔剣": (["魔剣士"], 1.25, 1, 0, 0, 0, 1, 1),
    "槍": (["ワルキュリア", "戦士", "ロード"], 0.95, 0, 0, 0, 0, 2, 1),
    "斧": (["戦士", "ワルキュリア", "魔剣士"], 1.1, -1, 0, 0, 0, 1, 1),
    "大斧": (["戦士", "魔剣士"], 1.5, -2, 1, 0, 1, 1, 1),
    "槌矛": (["戦士", "僧侶", "ロード", "ワルキュリア", "賢者"], 0.9, 0, 0, 0, 0, 1, 1),
    "杖": ([], 0.75, 0, 0, 0, 1, 1, 1),
    "鞭": (["盗賊", "バード", "忍者", "魔導士"], 0.6, 1, 0, 0, 0, 2, 1),
    "弓": (["戦士", "盗賊", "バード", "ワルキュリア", "侍", "ロード", "忍者"], 0.9, 1, 0, 0, 1, 3, 1),
    "爪": (["武闘家", "忍者"], 0.8, 2, 0, 1, 0, 1, 2),
    "手裏剣": (["忍者"], 0.6, 2, 0, 1, 0, 2, 1),
}


def weapon(name, unid, family, tier, stock=0, **extra):
    classes, factor, hit, more_dice, off, two, reach, attacks = FAMILIES[family]
    average = (3.5 + 2.2 * (tier - 1)) * factor
    count = 1 + (tier - 1) // 4 + more_dice
    fields = dict(
        price=price(tier, 25 * (1.6 if two else 1) * (0.6 if family in ("短剣", "杖") else 1)),
        hit_bonus=max(0, hit + (tier - 1) // 2),
        damage=dice_for(average, count),
        min_hits=1,
        attacks=attacks,
        reach=reach,
        identify_difficulty=max(0, tier - 1 + (2 if extra.get("on_hit") or extra.get("slay_mask") else 0)),
    )
    if classes:
        fields["classes"] = classes
    if off:
        fields["off_hand"] = 1
    if two:
        fields["two_handed"] = 1
    if family == "聖剣":
        fields["alignments"] = ["秩序"]
    if family == "魔剣":
        fields["alignments"] = ["中立", "混沌"]
    fields.update(extra)
    item = add(Item(name, unid, "武器", tier, **fields), stock)
    item.family = family
    return item


def weapons():
    w = weapon
    # A new party's arms, all in the shop.
    w("樫の棍", "木の杖", "杖", 1, 12)
    w("青銅の短剣", "短剣", "短剣", 1, 12)
    w("青銅の小剣", "小剣", "小剣", 1, 10)
    w("青銅の剣", "剣", "剣", 1, 10)
    w("葦の弓", "弓", "弓", 1, 6)
    w("青銅の槌矛", "槌矛", "槌矛", 1, 8)
    w("青銅の手斧", "斧", "斧", 1, 6)
    w("木の槍", "槍", "槍", 1, 6)
    w("革の鞭", "鞭", "鞭", 1, 6)
    w("革の手甲爪", "手甲爪", "爪", 1, 6)
    w("打ち刀", "刀", "刀", 1, 4)
    w("鉄の短剣", "短剣", "短剣", 2, 6)
    w("鉄の剣", "剣", "剣", 2, 5)
    w("鉄の大剣", "大剣", "大剣", 2, 3)
    w("鉄の槍", "槍", "槍", 2, 4)
    w("鉄の大斧", "大斧", "大斧", 2, 3)
    w("星形の手裏剣", "手裏剣", "手裏剣", 2, 4)
    w("樫の長弓", "大きな弓", "弓", 2, 3)
    w("祈りの錫杖", "錫杖", "槌矛", 2, 3, classes=["僧侶", "賢者"], spell=28, break_chance=15,
      battle_use=1, note="癒しの祈りをこめた錫杖。僧侶なら誰でも振るえる")
    # Floors 2 to 5.
    w("鋼の小剣", "小剣", "小剣", 3)
    w("鋼の剣", "剣", "剣", 3, 1)
    w("無銘の太刀", "刀", "刀", 3)
    w("鋼の槌矛", "槌矛", "槌矛", 3)
    w("鋼の手甲爪", "手甲爪", "爪", 3)
    w("毒蛇の短剣", "緑の短剣", "短剣", 3, on_hit={"中毒": 20})
    w("眠り蔓の鞭", "緑の鞭", "鞭", 3, on_hit={"睡眠": 15})
    w("狩人の弓", "弓", "弓", 4)
    w("鋼の大剣", "大剣", "大剣", 4)
    w("鋼の大斧", "大斧", "大斧", 4)
    w("長柄の槍", "長い槍", "槍", 4, two_handed=1, reach=3)
    w("獣狩りの剣", "剣", "剣", 4, slay_mask=BEAST, note="獣に二倍の傷")
    w("虫払いの杖", "杖", "杖", 4, slay_mask=INSECT + PLANT, note="虫と植物に二倍の傷")
    w("雷の錫杖", "金の杖", "杖", 4, classes=CASTERS + ["僧侶", "バード"], spell=2056,
      break_chance=10, battle_use=1, note="BENO を放つ。錬金術師なら覚えられる")
    w("鍛えた打ち刀", "刀", "刀", 5)
    w("銀の短剣", "銀色の短剣", "短剣", 5, slay_mask=UNDEAD + DEMON, note="不死と悪魔に二倍の傷")
    w("銀の剣", "銀色の剣", "剣", 5, slay_mask=UNDEAD)
    w("騎士の槍", "槍", "槍", 5)
    w("戦の斧", "斧", "斧", 5)
    w("焔の杖", "赤い杖", "杖", 5, classes=CASTERS + ["僧侶", "バード"], spell=4, break_chance=10,
      battle_use=1, note="GLAYLA を放つ")
    w("聖なる細剣", "聖剣", "聖剣", 5)
    w("黒い刃", "魔剣", "魔剣", 5, on_hit={"HPドレイン": 5})
    # Floors 5 to 10.
    w("鉄拳の爪", "手甲爪", "爪", 6, on_hit={"即死": 3})
    w("隕鉄の剣", "黒い剣", "剣", 6)
    w("隕鉄の槌矛", "黒い槌矛", "槌矛", 6)
    w("月光の太刀", "青白い刀", "刀", 6, on_hit={"即死": 4})
    w("竜骨の弓", "白い弓", "弓", 6, slay_mask=DRAGON + FLYER)
    w("震える短剣", "震える短剣", "短剣", 6, on_hit={"恐怖": 15})
    w("風切りの手裏剣", "手裏剣", "手裏剣", 6)
    w("瀝青の大剣", "黒い大剣", "大剣", 7, slay_mask=GIANT)
    w("雷鳴の槌矛", "金の槌矛", "槌矛", 7, on_hit={"感電": 15})
    w("混乱の鞭", "まだらの鞭", "鞭", 7, on_hit={"混乱": 20})
    w("戦乙女の槍", "白い槍", "槍", 7, resist={"恐怖": 50})
    w("聖騎士の剣", "聖剣", "聖剣", 7, slay_mask=UNDEAD + DEMON)
    w("啜る魔剣", "魔剣", "魔剣", 7, on_hit={"HPドレイン": 10})
    w("賢者の杖", "杖", "杖", 7, classes=CASTERS, spell=13, break_chance=8, battle_use=1,
      has_mp=1, note="QEL を放つ")
    w("氷河の斧", "青い斧", "斧", 8, on_hit={"氷結": 15})
    w("瑠璃の剣", "青い剣", "剣", 8)
    w("嵐の太刀", "刀", "刀", 8, resist={"風": 30})
    w("巨人殺しの大斧", "大斧", "大斧", 8, slay_mask=GIANT)
    w("魅了の鞭", "桃色の鞭", "鞭", 8, on_hit={"誘惑": 10})
    w("獅子の爪", "金の手甲爪", "爪", 9, on_hit={"即死": 6})
    w("竜殺しの剣", "剣", "剣", 9, slay_mask=DRAGON)
    w("沈黙の短剣", "灰色の短剣", "短剣", 9, on_hit={"沈黙": 20})
    w("天弓", "金の弓", "弓", 9)
    w("双角の槍", "二股の槍", "槍", 9, on_hit={"即死": 5})
    # Floors 11 to 16.
    w("白金の聖剣", "聖剣", "聖剣", 10, regen=1, resist={"闇": 30})
    w("夜を喰う魔剣", "魔剣", "魔剣", 10, on_hit={"HPドレイン": 15, "恐怖": 10})
    w("落雷の槌", "重い槌", "槌矛", 10, on_hit={"感電": 20}, resist={"雷撃": 30})
    w("塔喰いの剣", "古い剣", "剣", 10, slay_mask=TOWER + CONSTRUCT)
    w("名刀・朧月", "刀", "刀", 11, on_hit={"即死": 8})
    w("悪魔払いの錫杖", "銀の錫杖", "槌矛", 11, classes=["僧侶", "賢者", "ロード"], slay_mask=DEMON,
      spell=18, break_chance=10, battle_use=1)
    w("星鉄の大剣", "光る大剣", "大剣", 11)
    w("天翔ける槍", "光る槍", "槍", 11, two_handed=1, reach=3)
    w("千本の手裏剣", "手裏剣", "手裏剣", 11, min_hits=2)
    w("星詠みの杖", "星の杖", "杖", 11, classes=CASTERS, spell=22, break_chance=8, battle_use=1,
      has_mp=1, note="DALNIFOLSE を放つ")
    # Floors 16 to 21: the top of the tower.
    w("王者の聖剣", "聖剣", "聖剣", 12, regen=2, resist={"闇": 50, "即死": 50})
    w("万魂の魔剣", "魔剣", "魔剣", 12, on_hit={"HPドレイン": 20, "即死": 5})
    w("神鳴の太刀", "刀", "刀", 12, on_hit={"感電": 25, "即死": 8})
    w("天空の槍", "槍", "槍", 12, on_hit={"即死": 8}, two_handed=1, reach=3)
    w("覇王の爪", "手甲爪", "爪", 12, on_hit={"即死": 12})
    w("天を裂く大斧", "大斧", "大斧", 12, slay_mask=GIANT + DRAGON)
    w("創世の剣", "白い剣", "剣", 13, damage=[4, 16, 4], regen=2, resist={"魔法": 20},
      note="塔の最上階に眠る剣。合体でも作れる")
    # Cursed arms: strong to look at, a burden to carry.
    w("血に飢えた剣", "赤い剣", "剣", 6, cursed=-1, hit_bonus=-2, regen=-1, price=4500,
      note="呪い。毎歩傷が開く")
    w("泣き叫ぶ斧", "斧", "斧", 9, cursed=-1, hit_bonus=-3, on_hit={"恐怖": 30}, price=12000)
    w("死者の鎌", "大きな鎌", "大斧", 11, cursed=-1, regen=-3, on_hit={"即死": 10}, price=30000,
      note="呪い。強いが持ち主の命も削る")


# ---- armour ------------------------------------------------------------------

def armour_piece(kind, name, unid, tier, value, base_price, stock=0, **extra):
    fields = dict(price=price(tier, base_price), armour=value,
                  identify_difficulty=max(0, tier - 1 + (2 if extra.get("resist") else 0)))
    fields.update(extra)
    return add(Item(name, unid, kind, tier, **fields), stock)


def shields():
    s = lambda name, unid, tier, value, stock=0, **e: armour_piece(
        "盾", name, unid, tier, value, 20, stock, off_hand=1, **e)
    heavy = ["戦士", "ワルキュリア", "侍", "ロード", "魔剣士", "僧侶"]
    s("木の盾", "盾", 1, 1, 12)
    s("革の小盾", "小さな盾", 1, 1, 10)
    s("青銅の盾", "盾", 2, 2, 6, classes=heavy)
    s("鉄の大盾", "大きな盾", 3, 3, 2, classes=heavy)
    s("鋼の盾", "盾", 4, 3, classes=heavy)
    s("鏡の小盾", "光る盾", 5, 2, resist={"魔法": 10})
    s("銀の盾", "銀色の盾", 6, 4, classes=heavy, resist={"闇": 20})
    s("隕鉄の大盾", "黒い盾", 7, 5, classes=heavy)
    s("炎除けの盾", "赤い盾", 7, 4, resist={"炎": 40})
    s("獅子の盾", "紋章の盾", 8, 5, classes=heavy, resist={"恐怖": 50})
    s("瑠璃の盾", "青い盾", 9, 6, classes=heavy, resist={"冷気": 30, "水": 30})
    s("竜鱗の盾", "鱗の盾", 10, 6, resist={"ブレス": 30, "炎": 30})
    s("守護者の盾", "大きな盾", 11, 7, classes=heavy, resist={"物理": 10})
    s("星鉄の盾", "光る盾", 12, 8, classes=heavy, resist={"魔法": 20, "ブレス": 20})
    s("天の盾", "白い盾", 13, 9, classes=["ロード", "ワルキュリア"], resist={"魔法": 30, "ブレス": 30})
    s("重すぎる盾", "大きな盾", 4, -2, cursed=-1, classes=heavy, price=900,
      note="呪い。重くて身を守れない")


def body_armour():
    a = lambda name, unid, tier, value, stock=0, **e: armour_piece(
        "鎧", name, unid, tier, value, 30, stock, **e)
    heavy = ["戦士", "ワルキュリア", "侍", "ロード", "魔剣士"]
    middle = heavy + ["僧侶", "盗賊", "バード", "忍者", "武闘家"]
    a("麻の服", "服", 1, 1, 15)
    a("革の鎧", "鎧", 1, 2, 12, classes=middle)
    a("亜麻のローブ", "ローブ", 1, 1, 10, classes=CASTERS + ["僧侶", "バード"])
    a("鱗の鎧", "鎧", 2, 3, 6, classes=middle)
    a("青銅の胸当て", "胸当て", 2, 4, 4, classes=heavy + ["僧侶"])
    a("鎖かたびら", "鎧", 3, 5, 2, classes=heavy + ["僧侶"])
    a("武闘着", "服", 2, 2, 4, classes=["武闘家", "忍者"])
    a("魔術師のローブ", "ローブ", 3, 2, classes=CASTERS, resist={"魔法": 10})
    a("鉄の鎧", "鎧", 4, 6, classes=heavy)
    a("鋲打ちの革鎧", "革の鎧", 4, 4, classes=middle)
    a("闇染めの装束", "黒い服", 5, 4, classes=["忍者", "盗賊"], resist={"闇": 30})
    a("聖衣", "白い服", 5, 3, classes=["僧侶", "賢者", "ロード"], resist={"闇": 20}, regen=1)
    a("鋼の鎧", "鎧", 5, 7, classes=heavy)
    a("精霊の衣", "薄い衣", 6, 3, classes=CASTERS + ["バード"], resist={"魔法": 20})
    a("銀の鎖かたびら", "銀色の鎧", 6, 7, classes=heavy + ["僧侶"])
    a("炎除けの鎧", "赤い鎧", 7, 7, classes=heavy, resist={"炎": 50})
    a("隕鉄の鎧", "黒い鎧", 7, 9, classes=heavy)
    a("風の装束", "軽い服", 7, 5, classes=LIGHT + ["武闘家"], resist={"風": 40})
    a("瑠璃の鎧", "青い鎧", 8, 10, classes=heavy)
    a("賢者の外套", "外套", 8, 4, classes=CASTERS, resist={"魔法": 30}, regen=1, has_mp=1)
    a("大僧正の法衣", "法衣", 9, 6, classes=["僧侶", "賢者"], resist={"闇": 40, "即死": 30})
    a("竜鱗の鎧", "鱗の鎧", 9, 11, classes=heavy, resist={"ブレス": 30, "炎": 30})
    a("影の装束", "黒い服", 10, 8, classes=["忍者"], resist={"即死": 40})
    a("聖騎士の鎧", "白い鎧", 10, 12, classes=["ロード", "ワルキュリア"], resist={"闇": 50})
    a("星鉄の鎧", "光る鎧", 11, 13, classes=heavy)
    a("魔人の外套", "黒い外套", 11, 7, classes=CASTERS, resist={"魔法": 40})
    a("天衣", "白い衣", 12, 9, resist={"魔法": 30, "ブレス": 30}, regen=2)
    a("王者の鎧", "金の鎧", 12, 15, classes=heavy, resist={"物理": 10, "即死": 50})
    a("創世の鎧", "白い鎧", 13, 17, classes=heavy, resist={"物理": 20, "ブレス": 30}, regen=2)
    a("亡者の経帷子", "白い服", 6, -3, cursed=-1, regen=-1, price=2600, note="呪い")
    a("鉛の鎧", "重い鎧", 8, -4, cursed=-1, classes=heavy, price=8000, note="呪い。重くて動けない")


def helms():
    h = lambda name, unid, tier, value, stock=0, **e: armour_piece(
        "兜", name, unid, tier, value, 15, stock, **e)
    heavy = ["戦士", "ワルキュリア", "侍", "ロード", "魔剣士", "僧侶"]
    h("革の帽子", "帽子", 1, 1, 12)
    h("青銅の兜", "兜", 2, 1, 6, classes=heavy)
    h("鉄の兜", "兜", 3, 2, 2, classes=heavy)
    h("とんがり帽子", "帽子", 3, 1, classes=CASTERS + ["バード"], resist={"精神": 20})
    h("鋼の兜", "兜", 5, 2, classes=heavy)
    h("鉢金", "鉢巻", 5, 2, classes=["忍者", "侍", "武闘家", "盗賊"], resist={"睡眠": 30})
    h("銀の冠", "銀の輪", 6, 2, resist={"精神": 30, "混乱": 30})
    h("隕鉄の兜", "黒い兜", 7, 3, classes=heavy)
    h("狼の頭巾", "毛皮の頭巾", 8, 3, resist={"冷気": 30})
    h("瑠璃の兜", "青い兜", 9, 4, classes=heavy, resist={"麻痺": 30})
    h("賢者の冠", "金の輪", 10, 3, classes=CASTERS, resist={"魔法": 20, "沈黙": 50})
    h("竜の兜", "角のある兜", 11, 5, classes=heavy, resist={"ブレス": 20})
    h("星鉄の兜", "光る兜", 12, 6, classes=heavy, resist={"石化": 50})
    h("呪いの仮面", "仮面", 6, -2, cursed=-1, resist={"恐怖": -50}, price=2000, note="呪い")


def gauntlets():
    g = lambda name, unid, tier, value, stock=0, **e: armour_piece(
        "小手", name, unid, tier, value, 15, stock, **e)
    heavy = ["戦士", "ワルキュリア", "侍", "ロード", "魔剣士", "僧侶"]
    g("革の手袋", "手袋", 1, 1, 12)
    g("青銅の小手", "小手", 2, 1, 6, classes=heavy)
    g("鉄の小手", "小手", 4, 2, classes=heavy)
    g("盗人の手袋", "薄い手袋", 4, 1, classes=LIGHT, skill=2, note="罠に強くなる技が使える")
    g("鋼の小手", "小手", 6, 2, classes=heavy)
    g("力の小手", "重い小手", 7, 2, hit_bonus=2, classes=heavy + ["武闘家"])
    g("銀の小手", "銀色の小手", 8, 3, classes=heavy, resist={"麻痺": 30})
    g("雷神の小手", "金の小手", 10, 3, hit_bonus=3, resist={"雷撃": 40})
    g("星鉄の小手", "光る小手", 12, 4, classes=heavy, hit_bonus=3)
    g("しびれる手袋", "手袋", 5, -1, cursed=-1, hit_bonus=-3, price=1300, note="呪い")


def boots():
    b = lambda name, unid, tier, value, stock=0, **e: armour_piece(
        "靴", name, unid, tier, value, 12, stock, **e)
    heavy = ["戦士", "ワルキュリア", "侍", "ロード", "魔剣士", "僧侶"]
    b("革の靴", "靴", 1, 1, 12)
    b("青銅の脛当て", "脛当て", 2, 1, 6, classes=heavy)
    b("鉄の具足", "具足", 4, 2, classes=heavy)
    b("忍び足の足袋", "足袋", 4, 1, classes=["忍者", "盗賊", "武闘家"])
    b("鋼の具足", "具足", 6, 2, classes=heavy)
    b("羽の靴", "軽い靴", 7, 2, resist={"風": 30})
    b("銀の具足", "銀色の具足", 8, 3, classes=heavy, resist={"石化": 30})
    b("疾風の靴", "白い靴", 10, 3, resist={"麻痺": 50})
    b("星鉄の具足", "光る具足", 12, 4, classes=heavy, resist={"石化": 50})
    b("沼の長靴", "長靴", 3, -1, cursed=-1, price=300, note="呪い")


def accessories():
    c = lambda name, unid, tier, stock=0, **e: armour_piece(
        "アクセサリ", name, unid, tier, e.pop("armour", 0), 80, stock, **e)
    c("銅の指輪", "指輪", 1, 6, armour=1)
    c("旅人のお守り袋", "小さな袋", 2, 3, resist={"中毒": 30})
    c("眠り除けの耳飾り", "耳飾り", 3, resist={"睡眠": 60})
    c("癒しの指輪", "緑の指輪", 5, regen=1)
    c("毒除けの首飾り", "首飾り", 4, resist={"中毒": 70, "毒": 30})
    c("麻痺除けの腕輪", "腕輪", 5, resist={"麻痺": 60})
    c("守りの指輪", "銀の指輪", 6, armour=2)
    c("炎の指輪", "赤い指輪", 6, resist={"炎": 50})
    c("氷の指輪", "青い指輪", 6, resist={"冷気": 50})
    c("雷の指輪", "金の指輪", 7, resist={"雷撃": 50})
    c("石除けの護り石", "丸い石", 7, resist={"石化": 70})
    c("勇気の首飾り", "首飾り", 8, resist={"恐怖": 80, "混乱": 50})
    c("命の指輪", "赤い指輪", 9, regen=2)
    c("沈黙除けの耳飾り", "耳飾り", 8, resist={"沈黙": 80})
    c("魂の護り", "白い首飾り", 10, resist={"エナジードレイン": 60, "即死": 30})
    c("宝探しの指輪", "古い指輪", 9, skill=93, note="宝箱の品が一つ増える技が使える")
    c("楽士の腕輪", "腕輪", 8, skill=47, note="楽器を奏でる技が使える")
    c("巫の首飾り", "首飾り", 8, skill=44, note="護符と宝珠を使う技が使える")
    c("星の指輪", "光る指輪", 11, armour=3, regen=1)
    c("王の印章", "印章", 12, armour=2, regen=2, resist={"魔法": 20})
    c("天命の首飾り", "光る首飾り", 13, armour=3, regen=3,
      resist={"即死": 60, "エナジードレイン": 60, "石化": 60})
    c("ひび割れた護符", "首飾り", 5, cursed=-1, skill=45, price=1000,
      note="呪い。着けていると護符と宝珠が壊れやすい")
    c("調子外れの鈴", "鈴", 5, cursed=-1, skill=46, price=1000,
      note="呪い。着けていると楽器が壊れやすい")
    c("吸い取る指輪", "黒い指輪", 8, cursed=-1, regen=-2, price=6000, note="呪い")


def instruments():
    def i(name, unid, tier, spell, brk, stock=0, **e):
        fields = dict(price=price(tier, 60), spell=spell, break_chance=brk, battle_use=1,
                      identify_difficulty=tier)
        fields.update(e)
        return add(Item(name, unid, "楽器", tier, **fields), stock)
    i("葦笛", "笛", 1, 1, 10, 4, note="HYDE。バードの楽器演奏で眠りの調べ")
    i("小さな竪琴", "竪琴", 2, 28, 10, 2, note="BRES")
    i("戦太鼓", "太鼓", 3, 29, 8, note="FEARERS")
    i("銀の角笛", "角笛", 5, 32, 8, note="SEIRENS")
    i("子守の竪琴", "竪琴", 6, 16, 10, note="HYDERIUM")
    i("癒しの鐘", "鐘", 7, 85, 8, note="MEDIRES")
    i("嵐の太鼓", "太鼓", 9, 89, 10, note="THUNDRA")
    i("沈黙の笛", "黒い笛", 8, 93, 10, note="MUTESS")
    i("天上の竪琴", "金の竪琴", 11, 84, 5, note="OMNIRES")
    i("星々の角笛", "光る角笛", 12, 96, 10, note="CHARMIA")


def charms():
    def c(name, unid, tier, spell, brk, stock=0, **e):
        fields = dict(price=price(tier, 70), spell=spell, break_chance=brk, battle_use=1,
                      identify_difficulty=tier + 1)
        fields.update(e)
        return add(Item(name, unid, "護符・宝珠", tier, **fields), stock)
    c("守り札", "札", 1, 2055, 15, 4, note="MAC")
    c("火の宝珠", "赤い珠", 2, 2, 15, 2, note="GLAY")
    c("鎧の護符", "護符", 3, 6, 10, note="MOLIGAN")
    c("解毒の護符", "緑の護符", 3, 33, 10, battle_use=0, note="POISORES")
    c("風の宝珠", "白い珠", 4, 9, 12, note="DALNI")
    c("水の宝珠", "青い珠", 5, 87, 12, note="AQUADA")
    c("石解きの護符", "灰色の護符", 6, 83, 10, note="ROKRES")
    c("氷の宝珠", "青白い珠", 7, 91, 12, note="GLACIA")
    c("闇の宝珠", "黒い珠", 9, 92, 12, note="NOCTAL")
    c("星の宝珠", "光る珠", 9, 82, 15, note="SOLMA")
    c("大地の宝珠", "茶色の珠", 10, 90, 12, note="GEOGLAY")
    c("業火の宝珠", "燃える珠", 12, 97, 15, note="FLAMIA")
    c("光の宝珠", "まぶしい珠", 12, 98, 15, note="LUXARA")
    c("虚空の宝珠", "空ろな珠", 13, 99, 30, note="VANISA")
    c("願いの宝珠", "七色の珠", 13, 86, 50, note="DESIRA。願いは一度きりのことが多い")


# ---- materials and consumables -----------------------------------------------

MATERIALS = {}  # name -> Item


def materials():
    table = [
        ("岩塩", 1), ("葦の灰", 1), ("瀝青のかけら", 1), ("蜜蝋", 1), ("銅の粉", 1),
        ("硫黄", 2), ("獣の脂", 2), ("蛾の鱗粉", 2), ("乾いた苔", 2), ("蛇の抜け殻", 2),
        ("水銀", 3), ("明礬", 3), ("ナツメヤシの種", 3), ("蝙蝠の翼", 4), ("毒茸", 4),
        ("没薬", 4), ("杉の樹脂", 5), ("琥珀", 5), ("鉄の粉", 5), ("乳香", 6),
        ("銀の粉", 6), ("瑠璃の粉", 7), ("紅玉髄", 7), ("亡者の骨粉", 8), ("雷鳴石", 8),
        ("氷晶", 9), ("精霊の灰", 9), ("竜の鱗", 10), ("悪魔の角", 11), ("星の砂", 11),
        ("天の露", 12), ("賢者の塩", 12),
    ]
    for n, (name, tier) in enumerate(table):
        stock = 20 if tier == 1 else 8 if tier == 2 else 0
        MATERIALS[name] = add(Item(name, "素材", "マテリアル", tier, price=price(tier, 10),
                                   identify_difficulty=max(0, tier - 2)), stock)


CONSUMABLES = {}


def consumables():
    def u(name, unid, tier, spell, stock=0, **e):
        fields = dict(price=price(tier, 20), spell=spell, break_chance=100, battle_use=1,
                      identify_difficulty=max(0, tier - 1))
        fields.update(e)
        CONSUMABLES[name] = add(Item(name, unid, "アイテム", tier, **fields), stock)
    # Potions and salves.
    u("傷薬", "薬", 1, 28, 30)
    u("毒消し草", "草", 1, 33, 20)
    u("気付け薬", "薬", 2, 38, 10)
    u("良く効く傷薬", "薬", 3, 34, 6)
    u("しびれ取り", "薬", 3, 37)
    u("秘伝の傷薬", "薬", 5, 40)
    u("石解きの水", "水", 6, 83)
    u("魔力の雫", "雫", 8, 82)
    u("万能薬", "薬", 9, 47)
    u("癒しの香", "香", 6, 85)
    u("甦りの粉", "粉", 9, 50)
    u("天の霊薬", "霊薬", 11, 84)
    # Scrolls.
    u("眠りの巻物", "巻物", 1, 1, 8)
    u("火の巻物", "巻物", 2, 2, 6)
    u("炎の巻物", "巻物", 3, 4)
    u("守りの巻物", "巻物", 3, 12)
    u("帰還の巻物", "巻物", 4, 43, battle_use=0)
    u("鑑定の巻物", "巻物", 4, 46, battle_use=0)
    u("浮遊の巻物", "巻物", 3, 10, battle_use=0)
    u("光の巻物", "巻物", 5, 13)
    u("毒霧の巻物", "巻物", 4, 88)
    u("雷雲の巻物", "巻物", 7, 89)
    u("目くらましの巻物", "巻物", 6, 95)
    u("恐怖の巻物", "巻物", 5, 94)
    u("混沌の巻物", "巻物", 8, 19)
    u("星辰の巻物", "巻物", 12, 100)
    u("転移の巻物", "巻物", 10, 23, battle_use=0)
    u("魔物図鑑の一頁", "紙切れ", 2, 0, use_type=1, battle_use=0)
    u("品物図鑑の一頁", "紙切れ", 2, 0, use_type=2, battle_use=0)
    # Reusable: they crumble and are whole again at once.
    u("方位の石", "石", 3, 14, break_chance=100, keep=1, battle_use=0, price=1500,
      note="何度でも向きを教える")
    u("地図の粘土板", "粘土板", 4, 3, break_chance=100, keep=1, battle_use=0, price=2000,
      note="何度でも地図を見せる")
    u("岩見の杖", "杖", 5, 35, break_chance=100, keep=1, battle_use=0, price=3000,
      note="何度でも前の升目が岩かを見る")


# The formulae of the Alchemist spells: using one casts its spell; an alchemist
# may learn the spell from it instead.
ALCHEMY = [
    (55, "MAC", "守りの秘方"), (56, "BENO", "雷の秘方"), (57, "VOIS", "毒霧の秘方"),
    (58, "AM", "厚き守りの秘方"), (59, "METAL", "氷の秘方"), (60, "RUNRUN", "逃げ足の秘方"),
    (61, "DIL", "鎧崩しの秘方"), (62, "IDENT", "見極めの秘方"), (63, "FELS", "鉄壁の秘方"),
    (64, "BLYDE", "目潰しの秘方"), (65, "DIRGLAY", "燻る炎の秘方"), (66, "BENOM", "稲妻の秘方"),
    (67, "ZILFIS", "旋風の秘方"), (68, "RESMETAL", "凍気の秘方"), (69, "DAWELS", "金剛の秘方"),
    (70, "CONERS", "惑わしの秘方"), (71, "ANTILOCK", "魔除けの秘方"), (72, "DETHMETAL", "凍土の秘方"),
    (73, "HEBYMETAL", "極氷の秘方"), (74, "WARLOCK", "城壁の秘方"), (75, "ADEOSU", "大地の秘方"),
    (76, "ALUMAGE", "消滅の秘方"), (77, "VOISICE", "吹雪の秘方"), (78, "CHERS", "魅惑の秘方"),
    (79, "VOISILION", "常闇の秘方"), (80, "NEVIA", "守護の秘方"), (81, "DIRENGLAY", "白熱の秘方"),
]
FORMULAE = {}


def formulae():
    for k, (spell, word, name) in enumerate(ALCHEMY):
        level = k // 3 + 1
        tier = min(13, level + 1)
        FORMULAE[spell] = add(Item(name, "書き付け", "アイテム", tier, price=price(tier, 40),
                                   spell=2000 + spell, break_chance=100, battle_use=1,
                                   identify_difficulty=level + 1, note=word),
                              3 if level == 1 else 0)


# ---- numbering and writing ---------------------------------------------------

KIND_ORDER = ["武器", "盾", "鎧", "兜", "小手", "靴", "アクセサリ", "楽器", "護符・宝珠", "マテリアル",
              "アイテム"]


def number_items():
    ordered = sorted(ITEMS, key=lambda it: (KIND_ORDER.index(it.kind),
                                           it.fields.get("cursed", 0) != 0, it.tier))
    free = (n for n in range(1, ROWS + 1) if n not in FIXED)
    for it in ordered:
        it.no = next(free)
    return ordered


def yaml_value(v):
    if isinstance(v, list):
        return "[" + ", ".join(yaml_value(x) for x in v) + "]"
    if isinstance(v, dict):
        return "{" + ", ".join(f"{k}: {yaml_value(x)}" for k, x in v.items()) + "}"
    return str(v)


FIELD_ORDER = ["kind", "chest_level", "price", "hit_bonus", "damage", "min_hits", "attacks",
               "reach", "two_handed", "off_hand", "armour", "regen", "spell", "break_chance",
               "keep", "battle_use", "use_type", "on_hit", "slay_mask", "resist", "cursed",
               "classes", "alignments", "skill", "has_mp", "identify_difficulty"]


def item_text(it):
    f = dict(it.fields)
    f["kind"] = it.kind
    f["chest_level"] = chest_level(it.tier)
    head = f"- no: {it.no}"
    if it.note:
        head += f"   # {it.note}"
    lines = [head, f'  name: "{it.name}"', f'  unidentified_name: "{it.unid}"']
    for key in FIELD_ORDER:
        if key in f and f[key] not in (0, None, [], {}):
            lines.append(f"  {key}: {yaml_value(f[key])}")
    extra = set(f) - set(FIELD_ORDER)
    assert not extra, (it.name, extra)
    return "\n".join(lines)


def fixed_blocks():
    """The rows of items.yaml that the game names by number, each with the
    comment lines written right above it."""
    blocks = {}
    comments = []
    current = None
    for line in (CONTENT / "items.yaml").read_text(encoding="utf-8").splitlines():
        m = re.match(r"- \{?no: (\d+)", line)
        if m:
            current = int(m.group(1))
            if current in FIXED:
                blocks[current] = comments + [line]
            comments = []
        elif line.startswith("#"):
            comments.append(line)
            current = None
        elif not line.strip():
            comments = []
            current = None
        elif current in FIXED:
            blocks[current].append(line)
    return {n: "\n".join(b) for n, b in blocks.items()}


HEADER = """\
# アイテム（行 1〜846）。項目は content/README.md にある。
# 品の番号は 1 から隙間なく続ける（最初の item_no 0 の行で品物一覧が終わる）。
# 武具と道具は tools/itemgen/itemgen.py が一つの曲線で書く（階位 1〜13 が宝箱の
# レベル、値段、強さ、識別の難しさを決める）。ゲームが番号で扱う品はその手で書いたまま残る。
# 種類ごとに番号の若い順に弱い品から並ぶ（店は種類ごとに番号順に並べる）。呪われた品は種類の最後。
# 空きの行は種類イベントで宝箱にも入らず、一覧にも出ない。
# 818 + z の品を持っていれば第 z 層への座標転移が許されるので、826〜829 と 831〜838 は空きのまま。
"""


def write_items(ordered):
    fixed = fixed_blocks()
    by_no = {it.no: it for it in ordered}
    out = [HEADER]
    kind = None
    for n in range(1, ROWS + 1):
        if n in fixed:
            out.append("\n" + fixed[n] + "\n")
            continue
        it = by_no.get(n)
        if it is None:
            out.append(f'- {{no: {n}, name: "（空き）", kind: イベント}}\n')
            continue
        if it.kind != kind:
            kind = it.kind
            out.append(f"\n# ── {kind} ──\n")
        out.append("\n" + item_text(it) + "\n")
    (CONTENT / "items.yaml").write_text("".join(out), encoding="utf-8")


def build():
    weapons()
    shields()
    body_armour()
    helms()
    gauntlets()
    boots()
    accessories()
    instruments()
    charms()
    materials()
    consumables()
    formulae()
    return number_items()


# ---- the shop's starting stock -------------------------------------------------

# One of a kind, or the skill adviser's trade: sold to the shop, they stay
# there unlisted.
NEVER_STOCKED = [65, 23, 37, 56, 142, 215, 270, 275, 543, 658, 670]


def write_stock(ordered):
    stock = {it.no: (-1 if it.fields.get("cursed") else it.stock) for it in ordered}
    for n in NEVER_STOCKED:
        stock[n] = -1
    lines = [
        "# 店の品揃え（新しいゲームの在庫、アイテム 1〜846）。項目は content/README.md にある。",
        "# qzc build が QZ2.DAT の隣の QZ1NEW.DAT（新しいゲームのセーブ）に書き、新しいゲームが写す。",
        "# 0 より多い品が売り場に並ぶ。0 の品は誰かが売れば並ぶ。負の品は売られても並ばない",
        "# （呪われた品と一点物）。tools/itemgen/itemgen.py が書く。",
    ]
    by_no = {it.no: it for it in ordered}
    for n in sorted(stock):
        if stock[n] == 0:
            continue
        name = by_no[n].name if n in by_no else "（手書きの品）"
        lines.append(f"- {{no: {n}, stock: {stock[n]}}}   # {name}")
    (CONTENT / "shop_stock.yaml").write_text("\n".join(lines) + "\n", encoding="utf-8")


# ---- alchemy -----------------------------------------------------------------

SPELL_REAGENTS = {
    55: ["蜜蝋", "銅の粉"], 56: ["銅の粉", "岩塩"], 57: ["瀝青のかけら", "硫黄"],
    58: ["蜜蝋", "獣の脂"], 59: ["岩塩", "明礬"], 60: ["蛾の鱗粉", "乾いた苔"],
    61: ["明礬", "硫黄"], 62: ["ナツメヤシの種", "葦の灰"], 63: ["水銀", "銅の粉"],
    64: ["蛾の鱗粉", "蝙蝠の翼", "葦の灰"], 65: ["硫黄", "瀝青のかけら", "杉の樹脂"],
    66: ["銅の粉", "水銀", "琥珀"], 67: ["乾いた苔", "蝙蝠の翼", "乳香"],
    68: ["明礬", "水銀", "鉄の粉"], 69: ["鉄の粉", "蜜蝋", "琥珀"],
    70: ["毒茸", "没薬", "蛾の鱗粉"], 71: ["銀の粉", "乳香", "葦の灰"],
    72: ["水銀", "明礬", "銀の粉"], 73: ["氷晶", "水銀", "鉄の粉", "岩塩"],
    74: ["鉄の粉", "銀の粉", "蜜蝋", "琥珀"], 75: ["瀝青のかけら", "紅玉髄", "鉄の粉", "乾いた苔"],
    76: ["亡者の骨粉", "瑠璃の粉", "精霊の灰", "水銀"], 77: ["氷晶", "明礬", "精霊の灰", "銀の粉"],
    78: ["没薬", "乳香", "紅玉髄", "琥珀"], 79: ["悪魔の角", "亡者の骨粉", "瀝青のかけら", "毒茸"],
    80: ["天の露", "銀の粉", "乳香", "精霊の灰"], 81: ["星の砂", "硫黄", "琥珀", "雷鳴石"],
}

# The mixtures the searches of floors 1..9 hint at (recipes 66..92, three a
# floor), then a few nobody hints at.
ITEM_RECIPES = [
    (["岩塩", "葦の灰"], "傷薬"), (["乾いた苔", "岩塩"], "毒消し草"),
    (["瀝青のかけら", "硫黄", "葦の灰"], "火の巻物"),
    (["獣の脂", "蛾の鱗粉"], "眠りの巻物"), (["蛇の抜け殻", "岩塩", "蜜蝋"], "気付け薬"),
    (["銅の粉", "硫黄", "獣の脂"], "火の宝珠"),
    (["傷薬", "ナツメヤシの種"], "良く効く傷薬"), (["明礬", "乾いた苔"], "しびれ取り"),
    (["水銀", "蜜蝋", "銅の粉"], "守りの巻物"),
    (["蝙蝠の翼", "葦の灰", "ナツメヤシの種"], "浮遊の巻物"), (["毒茸", "瀝青のかけら"], "毒霧の巻物"),
    (["ナツメヤシの種", "明礬", "岩塩"], "鑑定の巻物"),
    (["没薬", "良く効く傷薬"], "秘伝の傷薬"), (["杉の樹脂", "硫黄", "銅の粉"], "炎の巻物"),
    (["琥珀", "銅の粉", "蜜蝋"], "光の巻物"),
    (["乳香", "没薬", "蜜蝋"], "癒しの香"), (["琥珀", "毒茸", "蛾の鱗粉"], "恐怖の巻物"),
    (["鉄の粉", "銀の粉"], "守りの指輪"),
    (["瑠璃の粉", "乳香"], "帰還の巻物"), (["紅玉髄", "岩塩", "水銀"], "石解きの水"),
    (["銀の粉", "紅玉髄", "蜜蝋"], "目くらましの巻物"),
    (["亡者の骨粉", "乳香", "没薬"], "甦りの粉"), (["雷鳴石", "銅の粉", "琥珀"], "雷雲の巻物"),
    (["瑠璃の粉", "銀の粉", "琥珀"], "魔力の雫"),
    (["氷晶", "精霊の灰", "乳香"], "万能薬"), (["精霊の灰", "紅玉髄", "瑠璃の粉"], "混沌の巻物"),
    (["氷晶", "雷鳴石", "亡者の骨粉"], "転移の巻物"),
]
UNHINTED_RECIPES = [
    (["竜の鱗", "悪魔の角", "星の砂"], "天の霊薬"),
    (["天の露", "賢者の塩"], "魔力の雫"),
    (["星の砂", "天の露", "賢者の塩"], "星辰の巻物"),
    (["竜の鱗", "紅玉髄", "鉄の粉", "銀の粉"], "竜鱗の盾"),
]


def by_name(name):
    for it in ITEMS:
        if it.name == name:
            return it
    raise KeyError(name)


def write_recipes():
    rows = []
    seen = set()

    def row(no, names, result, comment, spell=None):
        ids = [by_name(n).no for n in names]
        key = frozenset(ids)
        assert len(key) == len(ids) and key not in seen, (no, names)
        seen.add(key)
        what = f"spell: {spell}" if spell else f"item: {by_name(result).no}"
        rows.append(f"- {{no: {no}, ingredients: {ids}, {what}}}   # {comment}")
    rows.append("\n# 錬金術師系の呪文の触媒（1〜27、第1〜9層の探索が手がかりを示す）。")
    for k, (spell, word, _) in enumerate(ALCHEMY):
        row(k + 1, SPELL_REAGENTS[spell], None, word + ": " + "＋".join(SPELL_REAGENTS[spell]),
            spell=spell)
    rows.append("\n# 手がかりの示されない調合。")
    for k, (names, result) in enumerate(UNHINTED_RECIPES):
        row(28 + k, names, result, "＋".join(names) + " → " + result)
    rows.append("\n# 品を作る調合（66〜92、第1〜9層の探索が手がかりを示す）。")
    for k, (names, result) in enumerate(ITEM_RECIPES):
        row(66 + k, names, result, "＋".join(names) + " → " + result)
    text = ("# 錬金術のレシピ（行 1〜120）。項目は content/README.md にある。\n"
            "# tools/itemgen/itemgen.py が書く。同じ品の組み合わせは二度使わない（先の行が勝つ）。\n"
            + "\n".join(rows) + "\n")
    (CONTENT / "recipes.yaml").write_text(text, encoding="utf-8")


# ---- fusion, boxes, wares ------------------------------------------------------

EQUIPMENT = ["武器", "盾", "鎧", "兜", "小手", "靴", "アクセサリ"]


def write_fusion(ordered):
    fixed = {12: "- no: 12\n  result: 824        # 天頂の鍵, from the five upper keys\n"
                 "  failure: 804\n  ingredients: [819, 820, 821, 822, 823]",
             30: "- no: 30\n  result: 825        # 天地の絆ドゥルアンキ, the master key\n"
                 "  failure: 824\n  ingredients: [824, 804, 823, 65]"}
    plain = [it for it in ordered if it.kind in EQUIPMENT and not it.fields.get("cursed")]
    cursed = [it for it in ordered if it.kind in EQUIPMENT and it.fields.get("cursed")]
    mats = sorted(MATERIALS.values(), key=lambda m: m.tier)
    used = set()
    out = ["# 武具合体（行 1〜60）。項目は content/README.md にある。",
           "# 行 j は倒した魔物の数が 35 × j² を超えると見える。若い行ほど弱い品を作る。",
           "# 12 と 30 は鍵の行。ほかは tools/itemgen/itemgen.py が書く: 同じ種類の弱い品二つと",
           "# 素材一つから、その種類の強い品ができる。半端な失敗は同じ種類の呪われた品か、材料の一つ。"]
    for j in range(1, 61):
        if j in fixed:
            out.append(fixed[j])
            continue
        tier = 2 + round(11 * (j - 1) / 59)
        kind = EQUIPMENT[j % len(EQUIPMENT)]
        choices = [it for it in plain if it.kind == kind and it.tier >= tier and it.no not in used]
        if not choices:
            choices = [it for it in plain if it.tier >= tier and it.no not in used]
        result = min(choices, key=lambda it: (it.tier, it.no))
        used.add(result.no)
        lower = [it for it in plain if it.family == result.family and it.tier < result.tier]
        if len(lower) < 2:
            lower += [it for it in plain if it.kind == result.kind and it.tier < result.tier
                      and it not in lower]
        lower.sort(key=lambda it: -it.tier)
        parts = lower[:2] if len(lower) >= 2 else lower + [it for it in plain if it.tier < result.tier][:2 - len(lower)]
        mat = [m for m in mats if m.tier <= result.tier][-1 - (j % 3)]
        bad = [c for c in cursed if c.kind == result.kind and c.tier <= result.tier]
        failure = bad[0] if bad else parts[0]
        ingredients = [parts[0].no, parts[1].no, mat.no]
        out.append(f"- no: {j}   # {result.name} ← {parts[0].name}＋{parts[1].name}＋{mat.name}\n"
                   f"  result: {result.no}\n  failure: {failure.no}\n  ingredients: {ingredients}")
    (CONTENT / "fusion.yaml").write_text("\n".join(out) + "\n", encoding="utf-8")


BOX_FLOORS = [1.5, 3.5, 5, 7, 8, 10, 12, 14, 15, 17, 19, 20]


def write_boxes(ordered):
    out = ["# 謎の箱の中身（組 1〜12、各 10 品）。項目は content/README.md にある。",
           "# 組 s は第 1〜2、3〜4、5、7、8、10、12、14、15、17、19、20 層の箱。その階で宝箱から",
           "# 出るより一段よい品: 四つは薬と巻物、一つは素材、五つは武具。tools/itemgen/itemgen.py が書く。"]
    usable = [it for it in ordered if it.kind == "アイテム" and it.fields.get("spell")
              and it.name not in {f.name for f in FORMULAE.values()}]
    gear = [it for it in ordered if it.kind in EQUIPMENT + ["楽器", "護符・宝珠"]
            and not it.fields.get("cursed")]
    for s, floor in enumerate(BOX_FLOORS, start=1):
        tier = min(13, round((1.6 * floor + 5) / 3) + 1)
        near = lambda pool, lo, hi: [it for it in pool if lo <= it.tier <= hi]
        potions = near(usable, max(1, tier - 4), tier) or usable
        mats = near(list(MATERIALS.values()), max(1, tier - 1), tier + 1)
        arms = near(gear, tier - 1, tier + 1)
        def distinct(pool, start, n):
            rotated = pool[start % len(pool):] + pool[:start % len(pool)]
            return (rotated * n)[:n]
        picks = distinct(potions, s * 3, 4) + [mats[s % len(mats)]] + distinct(arms, s * 7, 5)
        names = "、".join(it.name for it in picks)
        out.append(f"- set: {s}   # {names}\n  items: {[it.no for it in picks]}")
    (CONTENT / "box_rewards.yaml").write_text("\n".join(out) + "\n", encoding="utf-8")


def write_wares():
    goods = [65, by_name("傷薬").no, by_name("毒消し草").no, by_name("守りの秘方").no,
             by_name("魔物図鑑の一頁").no, 65, by_name("品物図鑑の一頁").no, by_name("方位の石").no,
             by_name("気付け薬").no, by_name("地図の粘土板").no]
    text = ("# 迷宮の住人の品（種類 0〜20）。項目は content/README.md にある。\n"
            "# 出会うのは種類 2、第一層のスキルのハイドだけ。霊珠（65）を二つの目に置き、\n"
            "# あとは駆け出しの一行に役立つ薬と道具。品の値段の六割で買い取る（店は五割）。\n"
            f"- no: 2\n  goods: {goods}\n  sell_factor: 0.6\n")
    (CONTENT / "wares.yaml").write_text(text, encoding="utf-8")


# ---- what monsters carry -------------------------------------------------------

TYPE_MATERIALS = [  # type bit, materials from weak to strong
    (32, ["獣の脂", "竜の鱗"]), (1024, ["硫黄", "悪魔の角"]), (2, ["葦の灰", "亡者の骨粉"]),
    (16, ["葦の灰", "精霊の灰", "天の露"]), (2048, ["乾いた苔", "毒茸", "杉の樹脂"]),
    (512, ["水銀", "明礬"]), (8, ["蛾の鱗粉"]), (16384, ["蝙蝠の翼", "星の砂"]),
    (4, ["蛇の抜け殻", "獣の脂", "琥珀"]), (64, ["瀝青のかけら", "鉄の粉", "雷鳴石"]),
    (256, ["瀝青のかけら", "鉄の粉", "紅玉髄"]), (128, ["ナツメヤシの種", "瑠璃の粉", "賢者の塩"]),
]


def monster_items(ordered):
    consumables = [it for it in ordered if it.kind == "アイテム" and it.fields.get("spell")]
    gear = [it for it in ordered if it.kind in EQUIPMENT and not it.fields.get("cursed")]
    trinkets = [it for it in ordered if it.kind in ("アクセサリ", "楽器", "護符・宝珠")
                and not it.fields.get("cursed")]
    cursed = [it for it in ordered if it.fields.get("cursed")]
    text = (CONTENT / "monsters.yaml").read_text(encoding="utf-8")
    text = re.sub(r"\n  (common|rare)_item: [^\n]*", "", text)
    blocks = re.split(r"(?m)^(?=- no: )", text)
    out = []
    for block in blocks:
        m = re.match(r"- no: (\d+)", block)
        level = re.search(r"(?m)^  level: (\d+)", block)
        types = re.search(r"(?m)^  types: (\d+)", block)
        if not m or not level:
            out.append(block)
            continue
        no, lv, ty = int(m.group(1)), int(level.group(1)), int(types.group(1)) if types else 0
        tier = max(1, min(13, round((lv + 5) / 3)))
        common = None
        for bit, names in TYPE_MATERIALS:
            if ty & bit:
                fit = [MATERIALS[n] for n in names if MATERIALS[n].tier <= tier + 1]
                common = fit[-1] if fit else MATERIALS[names[0]]
                break
        if common is None or ty & 1:
            pool = [c for c in consumables if c.tier <= tier] or consumables
            common = pool[no % len(pool)]
        pool = [g for g in (gear if ty & 1 else trinkets) if tier <= g.tier <= tier + 1] or \
            [g for g in gear if g.tier <= tier + 1]
        rare = pool[no % len(pool)]
        if no % 11 == 0:
            near = [c for c in cursed if c.tier <= tier + 1]
            rare = near[no % len(near)] if near else rare
        body, tail = block.rstrip("\n"), block[len(block.rstrip("\n")):]
        out.append(f"{body}\n  common_item: {common.no}   # {common.name}\n"
                   f"  rare_item: {rare.no}   # {rare.name}{tail}")
    (CONTENT / "monsters.yaml").write_text("".join(out), encoding="utf-8")


if __name__ == "__main__":
    ordered = build()
    write_items(ordered)
    write_stock(ordered)
    write_recipes()
    write_fusion(ordered)
    write_boxes(ordered)
    write_wares()
    monster_items(ordered)
    print(f"{len(ordered)} items", file=sys.stderr)
