// What every part of the page shares: the game area's logical size and the page's elements.
export const W = 360, H = 640;
export const $ = (id) => document.getElementById(id);
// The game canvas and the backdrop behind it: the layout sizes them, the drawing paints them.
export const canvas = $("screen"), backdrop = $("backdrop");
