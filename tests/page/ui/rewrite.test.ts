// @vitest-environment happy-dom
import { describe, expect, it } from 'vitest';
import { rewrite } from '../../../web/ui/rewrite';

describe('rewrite', () => {
  it('writes only changed markup and keeps the focus by data-key', () => {
    document.body.innerHTML = '<div id="host"></div><button id="outside">o</button>';
    const host = document.getElementById('host') as HTMLElement;
    expect(rewrite(host, '<button data-key="a">A</button><button data-key="b">B</button>')).toBe(true);
    const b = host.querySelector('[data-key="b"]') as HTMLButtonElement;
    b.focus();
    expect(rewrite(host, '<button data-key="a">A</button><button data-key="b">B</button>')).toBe(false);
    expect(host.querySelector('[data-key="b"]')).toBe(b);
    expect(rewrite(host, '<button data-key="b">B2</button><button data-key="a">A</button>')).toBe(true);
    expect(document.activeElement?.textContent).toBe('B2');
  });

  it('leaves a focus outside the host alone', () => {
    document.body.innerHTML = '<div id="host"></div><button id="outside" data-key="a">o</button>';
    const host = document.getElementById('host') as HTMLElement;
    const outside = document.getElementById('outside') as HTMLButtonElement;
    outside.focus();
    rewrite(host, '<button data-key="a">A</button>');
    expect(document.activeElement).toBe(outside);
  });
});
