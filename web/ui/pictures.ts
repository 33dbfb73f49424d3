// Pictures in rows: product thumbnails (only addresses the picture rule accepts), waiting
// placeholders filled once a picture is found, and visitors' faces.
import type { ShopperEvent, Visitor } from '../service/events';
import { pictureUrl, sizedPictureUrl } from '../service/picture-url';
import { activityIcon, faceIconUrl } from './activity-icon';
import { escapeHtml } from './format';
import { icon } from './icons';

const handlePattern = /^[A-Za-z0-9_-]+$/;
/** Handles whose picture is known to be missing: their rows go straight to the plain icon. */
const missingHandles = new Set<string>();

/** A loading thumbnail of an accepted picture at a width; nothing for any other address. */
export function thumbHtml(address: unknown, size = 96): string {
  const url = pictureUrl(address);
  if (!url) return '';
  return `<img class="thumb loading" src="${escapeHtml(sizedPictureUrl(url, size))}" alt="" referrerpolicy="no-referrer" loading="lazy" decoding="async" draggable="false">`;
}

function badges(kind: string): string {
  return `<span class="pic-badge">${activityIcon(kind, 16)}</span><span class="pic-plain">${activityIcon(kind, 26)}</span>`;
}

/** The icon slot of a row: the product's thumbnail, a placeholder waiting for it, or the kind's icon. */
export function eventPicture(cls: string, event: Pick<ShopperEvent, 'activity' | 'image' | 'handle'>, size = 96): string {
  const kind = event.activity;
  const klass = escapeHtml(cls);
  const url = pictureUrl(event.image);
  if (url) return `<span class="${klass} pic">${thumbHtml(url, size)}${badges(kind)}</span>`;
  const handle = typeof event.handle === 'string' ? event.handle : '';
  if (handlePattern.test(handle) && !missingHandles.has(handle)) {
    return `<span class="${klass} pic waiting" data-pic-handle="${handle}" data-pic-size="${Math.round(size)}"><span class="thumb loading"></span>${badges(kind)}</span>`;
  }
  return `<span class="${klass}">${activityIcon(kind, 26)}</span>`;
}

/** Fills every placeholder waiting for a handle; without an address they fall back to the plain icon. */
export function fillPictures(handle: string, address: unknown, root: ParentNode = document): void {
  const url = pictureUrl(address);
  if (!url && handlePattern.test(handle)) missingHandles.add(handle);
  for (const slot of Array.from(root.querySelectorAll<HTMLElement>('.pic.waiting[data-pic-handle]'))) {
    if (slot.dataset.picHandle !== handle) continue;
    slot.classList.remove('waiting');
    const placeholder = slot.querySelector('.thumb');
    if (url) {
      const size = Number(slot.dataset.picSize) || 96;
      placeholder?.insertAdjacentHTML('afterend', thumbHtml(url, size));
      placeholder?.remove();
    } else {
      placeholder?.remove();
      slot.classList.add('plain');
    }
  }
}

/** Thumbnails lose their shimmer once loaded; a failed one is removed and its row shows the plain icon. */
export function installPictureListeners(doc: Document = document, signal?: AbortSignal): void {
  doc.addEventListener('load', (event) => {
    const img = event.target;
    if (img instanceof HTMLImageElement && img.classList.contains('thumb')) img.classList.remove('loading');
  }, { capture: true, signal });
  doc.addEventListener('error', (event) => {
    const img = event.target;
    if (!(img instanceof HTMLImageElement) || !img.classList.contains('thumb')) return;
    img.closest('.pic')?.classList.add('plain');
    img.remove();
  }, { capture: true, signal });
}

type FaceNamer = (visitor: Pick<Visitor, 'id' | 'name'>) => string | null;
let faceNamer: FaceNamer = () => null;

/** How a visitor's character is named, so faces can match the figures; until set, faces name none. */
export function setFaceCharacter(namer: FaceNamer): void {
  faceNamer = namer;
}

const fallbackTint = '#e9a98c';
const faceBase = [0xff, 0xf6, 0xea];

/** 30 % of the visitor's top colour mixed into the warm base, as #rrggbb. */
export function faceTint(top: unknown): string {
  const colour = typeof top === 'string' && /^#[0-9a-f]{3,8}$/i.test(top) ? top : fallbackTint;
  let hex = colour.slice(1);
  if (hex.length === 3 || hex.length === 4) hex = hex.slice(0, 3).split('').map((c) => c + c).join('');
  else if (hex.length !== 6 && hex.length !== 8) hex = fallbackTint.slice(1);
  const rgb = [0, 2, 4].map((i) => parseInt(hex.slice(i, i + 2), 16));
  return `#${rgb.map((c, i) => Math.round(c * 0.3 + (faceBase[i] as number) * 0.7).toString(16).padStart(2, '0')).join('')}`;
}

/** A visitor's face on a round tint; the picture is marked so a look change can swap it. */
export function faceHtml(visitor: Pick<Visitor, 'id' | 'name' | 'look'>, size = 36): string {
  const tint = faceTint(visitor.look?.top);
  const name = faceNamer(visitor)?.replace(/[^a-z0-9-]/gi, '') ?? '';
  const inner = name
    ? `<img src="${faceIconUrl(name)}" alt="" decoding="async" draggable="false" data-face data-face-name="${name}">`
    : icon('user', Math.round(size * 0.55));
  return `<span class="face" style="background:${tint};width:${size}px;height:${size}px">${inner}</span>`;
}
