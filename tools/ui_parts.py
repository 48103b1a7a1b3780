"""The canvas components every generated panel is built from: a rectangle,
a text and an image, with their scene fields."""


def rect(pos=(0, 0), size=(100, 100), **extra):
    r = {"type": "RectTransform", "anchoredPosition": list(pos), "sizeDelta": list(size)}
    r.update(extra)
    return r


def text(value, size, **extra):
    t = {"type": "Text", "text": value, "fontSize": size}
    t.update(extra)
    return t


def image(sprite="rect", color=(1, 1, 1, 1), **extra):
    i = {"type": "Image", "sprite": sprite, "color": list(color)}
    i.update(extra)
    return i
